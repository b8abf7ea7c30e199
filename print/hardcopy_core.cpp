/*
 * Works out on plain integers and byte arrays how a window picture becomes a grey page. Both
 * bitmap kinds share one layout, with padded rows, so a pixel is addressed through the stride and
 * not the width. The page geometry decides the turn, the turn fixes the size of the grey picture,
 * and that size goes into the fit.
 */
#include "print/hardcopy_core.h"

namespace oskaplot {

int alignedStride(int width, int bytesPerPixel) {
    // Integer division drops the rest: 5 pixels of 3 bytes give (15 + 3) / 4 * 4 = 16, while 4
    // pixels give 12 and need no padding.
    return (width * bytesPerPixel + 3) / 4 * 4;
}

ColourBitmap ColourBitmap::blank(int width, int height) {
    ColourBitmap b;
    b.width = width;
    b.height = height;
    b.stride = alignedStride(width, 3);
    b.bytes.assign(static_cast<std::size_t>(b.stride) * height, 0);
    return b;
}

void ColourBitmap::setPixel(int column, int row, uint8_t blue, uint8_t green, uint8_t red) {
    uint8_t* p = &bytes[static_cast<std::size_t>(row) * stride + 3 * column];
    p[0] = blue;
    p[1] = green;
    p[2] = red;
}

GreyBitmap GreyBitmap::blank(int width, int height) {
    GreyBitmap b;
    b.width = width;
    b.height = height;
    b.stride = alignedStride(width, 1);
    b.bytes.assign(static_cast<std::size_t>(b.stride) * height, 0);
    return b;
}

int64_t divideHalfEven(int64_t a, int64_t b) {
    const int64_t q = a / b;
    const int64_t twiceRest = 2 * (a % b);
    // A rest of exactly half goes up only from an odd quotient: 50 / 20 gives 2, 70 / 20 gives 4.
    if (twiceRest > b || (twiceRest == b && q % 2 != 0)) return q + 1;
    return q;
}

PageGeometry pageGeometry(int paperWidth, int paperHeight) {
    PageGeometry g;
    g.marginX = static_cast<int>(divideHalfEven(paperWidth, 20));
    g.marginY = static_cast<int>(divideHalfEven(paperHeight, 20));
    // Taken from the rounded margins, so that margins and area add up to the paper: 2479 gives 124
    // + 2231 + 124.
    g.availableWidth = paperWidth - 2 * g.marginX;
    g.availableHeight = paperHeight - 2 * g.marginY;
    return g;
}

uint8_t greyLevel(uint8_t blue, uint8_t green, uint8_t red) {
    return static_cast<uint8_t>((blue + green + red) / 3);
}

bool needsQuarterTurn(const PageGeometry& page, int pictureWidth, int pictureHeight) {
    // Both comparisons are strict, so a square picture or a square area means no turn.
    return page.availableWidth < page.availableHeight && pictureWidth > pictureHeight;
}

GreyBitmap toGrey(const ColourBitmap& picture, bool quarterTurn) {
    const int w = picture.width;
    const int h = picture.height;
    // A turn swaps the sides, and source column c becomes grey row c. In a picture 3 wide and 2
    // high, the top row (r = 1) fills grey column 0.
    GreyBitmap grey = quarterTurn ? GreyBitmap::blank(h, w) : GreyBitmap::blank(w, h);
    for (int r = 0; r < h; ++r) {
        const uint8_t* src = &picture.bytes[static_cast<std::size_t>(r) * picture.stride];
        for (int c = 0; c < w; ++c) {
            const uint8_t level = greyLevel(src[3 * c], src[3 * c + 1], src[3 * c + 2]);
            // Both bitmaps run bottom-up, so source row r lands in grey column h - 1 - r.
            const std::size_t at = quarterTurn
                                       ? static_cast<std::size_t>(c) * grey.stride + (h - 1 - r)
                                       : static_cast<std::size_t>(r) * grey.stride + c;
            grey.bytes[at] = level;
        }
    }
    return grey;
}

PictureSize fitToArea(const PageGeometry& page, int pictureWidth, int pictureHeight) {
    // The products are taken in 64 bits; for every page and picture size a printer and a screen
    // give (below 2^31), this is the same result as 32-bit products, without their overflow.
    const int64_t aw = page.availableWidth;
    const int64_t ah = page.availableHeight;
    const int64_t w = pictureWidth;
    const int64_t h = pictureHeight;
    if (w <= 0 || h <= 0) return {};
    // The cross products compare the proportions without dividing. An area of 1000 x 2000 and a
    // picture of 400 x 200 give 200000 against 800000, so the width is filled and the height
    // becomes 1000 * 200 / 400 = 500.
    if (aw * h > ah * w) return {static_cast<int>(divideHalfEven(ah * w, h)), page.availableHeight};
    return {page.availableWidth, static_cast<int>(divideHalfEven(aw * h, w))};
}

}  // namespace oskaplot
