// A picture as a vector figure: the drawing routine that paints the screen draws once more, on an
// SVG generator or a PDF writer the size of the picture, so lines and texts stay what they are.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "ui/canvas.h"
#include "ui/vector_canvas.h"

namespace oskaplot {

using DrawPicture = std::function<void(Canvas&)>;

enum class FigureFormat { Svg, Pdf };

// "svg" or "pdf", the extension of the figure's file.
const char* figureExtension(FigureFormat format);

// The whole figure's size in pixels, the frame included.
QSize figureSize(const PictureLook& look);

// The figure's file content: one page (or view box) of the look's size in pixels (and its frame
// around, one pixel wide), at the look's resolution, with `title` as the document's title (and
// an SVG's description when one is given), both shown as escapedForLine shows outside text.
// Every text of an SVG is escaped for XML. Empty when the device could not be painted.
QByteArray figureBytes(FigureFormat format, const PictureLook& look, const DrawPicture& draw,
                       const QString& title, const QString& description = {});

}  // namespace oskaplot
