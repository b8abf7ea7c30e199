/*
 * Checks the recording canvas itself, since drawing tests can only be trusted as far as its record
 * is right. One parameterised suite prints lines and compares the rebuilt rows; another places a
 * text and compares its box with values worked out by hand. The remaining tests cover clearing and
 * the pen, colour and shape stored with each primitive.
 */
#include "tests/support/recording_canvas.h"

#include <gtest/gtest.h>

namespace oskaplot {
namespace {

struct TextCase {
    const char* name;
    std::vector<PrintLine> lines;
    std::vector<std::string> rows;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type; parameters are then shown by name.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordingCanvasText : public testing::TestWithParam<TextCase> {};

TEST_P(RecordingCanvasText, LaysOutRowsAtColumns) {
    RecordingCanvas canvas;
    for (const PrintLine& line : GetParam().lines) canvas.printLine(line);
    EXPECT_EQ(canvas.textRows(), GetParam().rows);
}

// ColumnReachedExactly and PassedColumnWraps hold the two sides of the wrap rule. In the
// multi-byte case "12°" fills three columns, so X fits at column 4; counting its four bytes would
// wrap it. Four two-byte letters end at position 4, past column 2, so Y goes to a new row.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingCanvasText,
    testing::Values(
        TextCase{"Columns", {{{1, "A"}, {5, "B"}}}, {"A   B"}},
        TextCase{"FollowsPreviousItem", {{{3, "AB"}, {0, "CD"}}}, {"  ABCD"}},
        TextCase{"ColumnReachedExactly", {{{1, "ABCD"}, {5, "E"}}}, {"ABCDE"}},
        TextCase{"PassedColumnWraps", {{{1, "ABCDEF"}, {3, "X"}}}, {"ABCDEF", "  X"}},
        TextCase{"EachLineOneRow", {{{1, "one"}}, {}, {{2, "two"}}}, {"one", "", " two"}},
        TextCase{
            "WrapMovesFollowingLines", {{{1, "ABC"}, {2, "X"}}, {{1, "Z"}}}, {"ABC", " X", "Z"}},
        TextCase{
            "MultiByteCharacterIsOneColumn",
            {{{1, "12\xc2\xb0"}, {4, "X"}}, {{1, "\xc3\x84\xc3\x84\xc3\x84\xc3\x84"}, {2, "Y"}}},
            {"12\xc2\xb0X", "\xc3\x84\xc3\x84\xc3\x84\xc3\x84", " Y"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordingCanvas, ClearStartsAtTheTopAgain) {
    RecordingCanvas canvas;
    canvas.printLine({{1, "old"}});
    canvas.printLine({{1, "older"}});
    canvas.clear();
    canvas.printLine({{2, "new"}});
    EXPECT_EQ(canvas.textRows(), std::vector<std::string>{" new"});
    // The older texts are still recorded, so the last entry is the one printed after the clear.
    EXPECT_EQ(canvas.texts().back().textRow, 0);
}

TEST(RecordingCanvas, RecordsPenInForceAndExplicitColour) {
    RecordingCanvas canvas;
    canvas.line(0, 0, 1, 1);
    canvas.setPenWidth(3);
    canvas.setPenStyle(PenStyle::DashDotDot);
    canvas.line(1, 1, 2, 2, Colour{255, 0, 0});
    canvas.circle(5, 6, 2);
    const auto lines = canvas.lines();
    ASSERT_EQ(lines.size(), 2u);
    // The first line keeps width 1 although the pen changed later, because each primitive holds
    // its own copy of the pen.
    EXPECT_EQ(lines[0].penWidth, 1);
    EXPECT_FALSE(lines[0].colour.has_value());
    EXPECT_EQ(lines[1].penWidth, 3);
    EXPECT_EQ(lines[1].penStyle, PenStyle::DashDotDot);
    EXPECT_EQ(lines[1].colour, (Colour{255, 0, 0}));
    // Refers into the canvas' list, so a further drawing call could leave it dangling.
    const RecordedPrimitive& circle = canvas.primitives().back();
    EXPECT_EQ(circle.kind, RecordedPrimitive::Kind::Circle);
    EXPECT_EQ(circle.x2, 2);
}

struct BoxCase {
    const char* name;
    TextAlign horizontal, vertical;
    bool upright;
    CanvasRect box;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacedTextBox : public testing::TestWithParam<BoxCase> {};

// "abcde" at 10 pixels by the fixed pitch: 30 wide, 12 high; placed at (10, 20).
TEST_P(PlacedTextBox, IsTheMeasuredExtentAtItsAnchor) {
    RecordingCanvas canvas;
    TextStyle style;
    style.horizontal = GetParam().horizontal;
    style.vertical = GetParam().vertical;
    style.upright = GetParam().upright;
    canvas.text({10, 20}, "abcde", style);
    const RecordedPrimitive& text = canvas.primitives().back();
    ASSERT_EQ(text.kind, RecordedPrimitive::Kind::PlacedText);
    EXPECT_EQ(text.text, "abcde");
    const CanvasRect& box = text.box;
    const CanvasRect& expected = GetParam().box;
    EXPECT_DOUBLE_EQ(box.left, expected.left);
    EXPECT_DOUBLE_EQ(box.top, expected.top);
    EXPECT_DOUBLE_EQ(box.width, expected.width);
    EXPECT_DOUBLE_EQ(box.height, expected.height);
}

// The expected boxes follow from the 30 by 12 extent. Centred: 10 - 30/2 = -5 and 20 - 12/2 = 14.
// Ending at the anchor: 10 - 30 = -20 and 20 - 12 = 8. Upright text swaps width and height, so
// centring it vertically gives 20 - 30/2 = 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedTextBox,
    testing::Values(
        BoxCase{"TopLeft", TextAlign::Start, TextAlign::Start, false, {10, 20, 30, 12}},
        BoxCase{"Centred", TextAlign::Centre, TextAlign::Centre, false, {-5, 14, 30, 12}},
        BoxCase{"BottomRight", TextAlign::End, TextAlign::End, false, {-20, 8, 30, 12}},
        BoxCase{
            "UprightBesideAMiddle", TextAlign::Start, TextAlign::Centre, true, {10, 5, 12, 30}}));

TEST(RecordingCanvas, RecordsPolylinesAndMarkersWithTheirColour) {
    RecordingCanvas canvas;
    // Set before drawing, as the style is taken over when the polyline is recorded.
    canvas.setPenStyle(PenStyle::Dashed);
    canvas.polyline({{0, 0}, {1, 2}, {3, 1}}, Colour{1, 2, 3});
    canvas.marker({4, 5}, MarkerShape::Star, 9, Colour{4, 5, 6});
    const auto polylines = canvas.ofKind(RecordedPrimitive::Kind::Polyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].points.size(), 3u);
    EXPECT_EQ(polylines[0].penStyle, PenStyle::Dashed);
    EXPECT_EQ(polylines[0].colour, (Colour{1, 2, 3}));
    const RecordedPrimitive& marker = canvas.primitives().back();
    EXPECT_EQ(marker.shape, MarkerShape::Star);
    // A marker's size is stored in x2, the field that holds a circle's radius.
    EXPECT_EQ(marker.x2, 9);
    EXPECT_EQ(marker.colour, (Colour{4, 5, 6}));
}

}  // namespace
}  // namespace oskaplot
