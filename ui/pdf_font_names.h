// The names of a PDF's embedded fonts. Qt's PDF writer embeds only the glyphs a document uses,
// tags the font descriptor's name as a subset ("QGCAAA+LiberationSans") but not the font's
// BaseFont, so viewers and checkers take the subset for a whole font; both names must carry
// the tag.
#pragma once

#include <QByteArray>

namespace oskaplot {

// The PDF with each font's BaseFont tagged as its font descriptor's FontName is, and the
// cross-reference table moved with the bytes; the PDF unchanged when nothing needs the tag or it
// is not laid out as Qt writes it (one table at startxref, no object streams).
QByteArray withSubsetFontNames(const QByteArray& pdf);

}  // namespace oskaplot
