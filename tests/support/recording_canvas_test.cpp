#include "tests/support/recording_canvas.h"

#include <gtest/gtest.h>

namespace oskaplot {
namespace {

struct TextCase {
    const char* name;
    std::vector<PrintLine> lines;
    std::vector<std::string> rows;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordingCanvasText : public testing::TestWithParam<TextCase> {};

TEST_P(RecordingCanvasText, LaysOutRowsAtColumns) {
    RecordingCanvas canvas;
    for (const PrintLine& line : GetParam().lines) canvas.printLine(line);
    EXPECT_EQ(canvas.textRows(), GetParam().rows);
}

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
    EXPECT_EQ(lines[0].penWidth, 1);
    EXPECT_FALSE(lines[0].colour.has_value());
    EXPECT_EQ(lines[1].penWidth, 3);
    EXPECT_EQ(lines[1].penStyle, PenStyle::DashDotDot);
    EXPECT_EQ(lines[1].colour, (Colour{255, 0, 0}));
    const RecordedPrimitive& circle = canvas.primitives().back();
    EXPECT_EQ(circle.kind, RecordedPrimitive::Kind::Circle);
    EXPECT_EQ(circle.x2, 2);
}

}  // namespace
}  // namespace oskaplot
