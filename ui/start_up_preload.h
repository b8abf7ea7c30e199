// Work of the first window's start that does not need the window, done on pool threads while
// the font database is set up (which the window cannot do without), so the window's own
// thread only waits for what is left when it needs the result. Each runs once per run; later
// calls do nothing, and the application waits for them when it ends.
#pragma once

namespace oskaplot {

// Qt asks every image-format plugin whether it reads PNG before it uses its own PNG reader, so
// the first picture a window loads (the style's folder icons in the directory list) loads all
// of them, and libjpeg with them.
void preloadImageFormatsInBackground();

// A line edit lays out its (empty) text once with the application font before it takes its
// own, and looking up that font ("Sans Serif" is no installed family) runs the font matcher's
// substitution; its result is kept for every thread.
void preloadApplicationFontInBackground();

}  // namespace oskaplot
