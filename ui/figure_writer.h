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
// Every text of an SVG is escaped for XML, and its font named with fallbacks: `"Liberation Sans",
// Arial, sans-serif`. Empty when the device could not be painted.
QByteArray figureBytes(FigureFormat format, const PictureLook& look, const DrawPicture& draw,
                       const QString& title, const QString& description = {});

// What an annotated figure adds around the picture: the whole figure's size in pixels, the top
// left of the picture's drawing area in it, and the drawing of everything else, on a canvas of
// the whole figure in black on white.
struct FigureSurround {
    QSize size;
    QPoint pictureAt;
    DrawPicture draw;
};
// The surround of a picture of the given look (its size, its font for measuring texts).
using SurroundPicture = std::function<FigureSurround(const PictureLook& look)>;

// The annotated figure: the surround, and the picture drawn in its place as figureBytes draws it
// (without the frame, which the surround draws), kept inside its drawing area.
QByteArray annotatedFigureBytes(FigureFormat format, const PictureLook& look,
                                const DrawPicture& draw, const SurroundPicture& surround,
                                const QString& title, const QString& description = {});

}  // namespace oskaplot
