// Work of the first window's start that does not need the window, done on a pool thread while
// the window makes its controls, so the window's own thread only waits for what is left when
// it needs the result.
#pragma once

namespace oskaplot {

// Qt asks every image-format plugin whether it reads PNG before it uses its own PNG reader, so
// the first picture a window loads (the style's folder icons in the directory list) loads all
// of them, and libjpeg with them. Runs once per run (later calls do nothing); the application
// waits for it when it ends.
void preloadImageFormatsInBackground();

}  // namespace oskaplot
