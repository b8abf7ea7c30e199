#include "print/hardcopy_core.h"

#include <gtest/gtest.h>

#include <tuple>

namespace oskaplot {
namespace {

struct GeometryCase {
    int paperWidth, paperHeight;
    int marginX, marginY, availableWidth, availableHeight;
};

class PageGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(PageGeometryTest, MarginIsATwentiethRoundedHalfToEven) {
    const GeometryCase& c = GetParam();
    const PageGeometry g = pageGeometry(c.paperWidth, c.paperHeight);
    EXPECT_EQ(g.marginX, c.marginX);
    EXPECT_EQ(g.marginY, c.marginY);
    EXPECT_EQ(g.availableWidth, c.availableWidth);
    EXPECT_EQ(g.availableHeight, c.availableHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PageGeometryTest,
    testing::Values(
        // A4 at 1200 dpi in full-page device units.
        GeometryCase{9917, 14033, 496, 702, 8925, 12629},
        // A4 at 600 dpi.
        GeometryCase{4958, 7017, 248, 351, 4462, 6315},
        // 4440 / 20 = 222 exactly; 4000 / 20 = 200.
        GeometryCase{4440, 4000, 222, 200, 3996, 3600},
        // 10 / 20 = 0.5 goes to 0, 30 / 20 = 1.5 to 2, 50 / 20 = 2.5 to 2, 70 / 20 = 3.5 to 4.
        GeometryCase{10, 30, 0, 2, 10, 26}, GeometryCase{50, 70, 2, 4, 46, 62},
        // Just beside a half: 31 / 20 = 1.55 goes up, 29 / 20 = 1.45 down.
        GeometryCase{31, 29, 2, 1, 27, 27}));

struct GreyCase {
    uint8_t blue, green, red, grey;
};

class GreyLevelTest : public testing::TestWithParam<GreyCase> {};

TEST_P(GreyLevelTest, MeanOfTheChannelsTruncated) {
    const GreyCase& c = GetParam();
    EXPECT_EQ(greyLevel(c.blue, c.green, c.red), c.grey);
}

INSTANTIATE_TEST_SUITE_P(Colours, GreyLevelTest,
                         testing::Values(GreyCase{0, 0, 255, 85}, GreyCase{0, 255, 0, 85},
                                         GreyCase{255, 0, 0, 85}, GreyCase{255, 255, 255, 255},
                                         GreyCase{0, 0, 0, 0},
                                         // 2 / 3 and 254 + 254 + 255 = 763 / 3 truncate.
                                         GreyCase{1, 1, 0, 0}, GreyCase{254, 254, 255, 254},
                                         GreyCase{255, 255, 0, 170}));

struct TurnCase {
    int availableWidth, availableHeight, pictureWidth, pictureHeight;
    bool turned;
};

class QuarterTurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(QuarterTurnTest, OnlyLandscapeOntoPortrait) {
    const TurnCase& c = GetParam();
    const PageGeometry page{0, 0, c.availableWidth, c.availableHeight};
    EXPECT_EQ(needsQuarterTurn(page, c.pictureWidth, c.pictureHeight), c.turned);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, QuarterTurnTest,
    testing::Values(TurnCase{4000, 6000, 800, 600, true}, TurnCase{4000, 6000, 600, 800, false},
                    TurnCase{4000, 6000, 700, 700, false}, TurnCase{6000, 4000, 800, 600, false},
                    TurnCase{6000, 4000, 600, 800, false}, TurnCase{5000, 5000, 800, 600, false}));

struct FitCase {
    int availableWidth, availableHeight, pictureWidth, pictureHeight;
    PictureSize printed;
};

class FitTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitTest, KeepsProportionsAndRoundsHalfToEven) {
    const FitCase& c = GetParam();
    const PageGeometry page{0, 0, c.availableWidth, c.availableHeight};
    EXPECT_EQ(fitToArea(page, c.pictureWidth, c.pictureHeight), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FitTest,
    testing::Values(
        // The 800 x 600 picture after its turn, and a 600 x 800 one: 5333.3 high.
        FitCase{4000, 6000, 600, 800, {4000, 5333}},
        // Wider area than picture: the height limits, 6000 * 800 / 600 = 8000.
        FitCase{8925, 6000, 800, 600, {8000, 6000}},
        // Equal proportions: the width limits.
        FitCase{4000, 3000, 800, 600, {4000, 3000}},
        // Halves: 10 * 1 / 4 = 2.5 -> 2, 10 * 3 / 4 = 7.5 -> 8.
        FitCase{10, 100, 4, 1, {10, 2}}, FitCase{10, 100, 4, 3, {10, 8}},
        FitCase{100, 10, 1, 4, {2, 10}},
        // The largest page and picture that occur: 12629 * 32767 overflows no product.
        FitCase{8925, 12629, 10922, 32767, {4210, 12629}},
        // A picture without pixels prints nothing.
        FitCase{4000, 6000, 0, 600, {0, 0}}));

// Source pixels numbered 1..6 in a picture 3 wide and 2 high, row 0 at the bottom:
//   row 1: 4 5 6
//   row 0: 1 2 3
ColourBitmap numberedPicture() {
    ColourBitmap p = ColourBitmap::blank(3, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            const auto n = static_cast<uint8_t>(3 * (1 + r * 3 + c));
            p.setPixel(c, r, n, n, n);
        }
    return p;
}

std::vector<std::vector<int>> rowsOf(const GreyBitmap& g) {
    std::vector<std::vector<int>> rows;
    for (int r = 0; r < g.height; ++r) {
        rows.emplace_back();
        for (int c = 0; c < g.width; ++c) rows.back().push_back(g.at(c, r) / 3);
    }
    return rows;
}

TEST(ToGreyTest, UnturnedKeepsEveryPixelInPlace) {
    const GreyBitmap g = toGrey(numberedPicture(), false);
    EXPECT_EQ(g.width, 3);
    EXPECT_EQ(g.height, 2);
    EXPECT_EQ(g.stride, 4);
    EXPECT_EQ(rowsOf(g), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
}

TEST(ToGreyTest, QuarterTurnPutsTheTopEdgeAlongTheLeftEdge) {
    // Seen upright, the picture reads 4 5 6 over 1 2 3; turned counter-clockwise, its top row
    // 4 5 6 becomes the left column read upwards, and its bottom-left pixel 1 the top right.
    const GreyBitmap g = toGrey(numberedPicture(), true);
    EXPECT_EQ(g.width, 2);
    EXPECT_EQ(g.height, 3);
    EXPECT_EQ(rowsOf(g), (std::vector<std::vector<int>>{{4, 1}, {5, 2}, {6, 3}}));
}

TEST(ToGreyTest, ReadsPaddedColourRowsAndConvertsChannels) {
    // A width of 1 pads each colour row from 3 to 4 bytes; the padding must not be read as a
    // pixel.
    ColourBitmap p = ColourBitmap::blank(1, 2);
    EXPECT_EQ(p.stride, 4);
    p.setPixel(0, 0, 0, 0, 255);
    p.setPixel(0, 1, 255, 255, 255);
    p.bytes[3] = 77;
    const GreyBitmap g = toGrey(p, false);
    EXPECT_EQ(g.at(0, 0), 85);
    EXPECT_EQ(g.at(0, 1), 255);
}

struct StrideCase {
    int width, bytesPerPixel, stride;
};

class StrideTest : public testing::TestWithParam<StrideCase> {};

TEST_P(StrideTest, RowsRoundUpToFourBytes) {
    const StrideCase& c = GetParam();
    EXPECT_EQ(alignedStride(c.width, c.bytesPerPixel), c.stride);
}

INSTANTIATE_TEST_SUITE_P(Widths, StrideTest,
                         testing::Values(StrideCase{1, 3, 4}, StrideCase{4, 3, 12},
                                         StrideCase{5, 3, 16}, StrideCase{1, 1, 4},
                                         StrideCase{8, 1, 8}, StrideCase{9, 1, 12}));

}  // namespace
}  // namespace oskaplot
