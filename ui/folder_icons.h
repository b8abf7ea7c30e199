// The directory list's folder icons, painted here instead of read from the style's image files:
// the first image file read makes Qt load every image-format plugin with its libraries, which
// the main window would otherwise pay for at its start.
#pragma once

#include <QPixmap>

namespace oskaplot {

enum class FolderShape { Closed, Open };

// A folder `size` logical pixels square, drawn at the device pixel ratio of the screen it is
// shown on, so it stays sharp on a high-resolution screen. Transparent around the folder.
QPixmap paintFolder(FolderShape shape, int size, qreal devicePixelRatio);

}  // namespace oskaplot
