// The arithmetic of a window hardcopy, free of any toolkit: page margins, grey conversion, the
// quarter turn of a landscape picture onto a portrait page, and the fit that keeps proportions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oskaplot {

// Bytes of one bitmap row: the pixel bytes rounded up to a multiple of 4.
int alignedStride(int width, int bytesPerPixel);

// A picture of 24 bits per pixel, rows bottom-up (row 0 is the bottom line), each pixel
// blue, green, red.
struct ColourBitmap {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> bytes;

    static ColourBitmap blank(int width, int height);
    void setPixel(int column, int row, uint8_t blue, uint8_t green, uint8_t red);
};

// A picture of 256 grey levels, one byte per pixel, rows bottom-up.
struct GreyBitmap {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> bytes;

    static GreyBitmap blank(int width, int height);
    uint8_t at(int column, int row) const {
        return bytes[static_cast<std::size_t>(row) * stride + column];
    }
};

// The printable part of a page in printer device units: a margin of a twentieth of the paper
// size on every side.
struct PageGeometry {
    int marginX = 0;
    int marginY = 0;
    int availableWidth = 0;
    int availableHeight = 0;
};

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

PageGeometry pageGeometry(int paperWidth, int paperHeight);

// The grey level of a pixel: the plain mean of its three channels, truncated.
uint8_t greyLevel(uint8_t blue, uint8_t green, uint8_t red);

// True when a landscape picture meets a portrait printable area.
bool needsQuarterTurn(const PageGeometry& page, int pictureWidth, int pictureHeight);

// The grey picture, turned a quarter counter-clockwise when asked: the picture's top edge then
// runs along the page's left edge.
GreyBitmap toGrey(const ColourBitmap& picture, bool quarterTurn);

// The printed size of a picture inside the printable area, proportions kept.
PictureSize fitToArea(const PageGeometry& page, int pictureWidth, int pictureHeight);

// a / b rounded to the nearest integer, halves to the even neighbour; b > 0, a >= 0.
int64_t divideHalfEven(int64_t a, int64_t b);

}  // namespace oskaplot
