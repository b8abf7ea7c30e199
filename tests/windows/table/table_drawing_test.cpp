/*
 * Has a RecordingCanvas note what printTableText draws and reads the record back, first the
 * opening primitives, then the rows of text.
 */
#include "windows/table/table_drawing.h"

#include <gtest/gtest.h>

#include "tests/support/recording_canvas.h"

namespace oskaplot {
namespace {

using Kind = RecordedPrimitive::Kind;

const std::vector<PrintLine> kLines = {
    {{1, " PATIENT: A / SIDE OF REPLACEMENT: left"}},
    {},
    {{1, " months"}, {11, "head-x"}},
    {{2, " 6 "}, {11, "   .  "}, {17, " 1 "}},
};

TEST(PrintTableText, ClearsAndScalesBeforePrinting) {
    RecordingCanvas canvas;
    printTableText(canvas, kLines);
    const auto& p = canvas.primitives();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0].kind, Kind::Clear);
    EXPECT_EQ(p[1].kind, Kind::Scale);
    EXPECT_EQ((std::array{p[1].x1, p[1].y1, p[1].x2, p[1].y2}),
              (std::array{0.0, 0.0, 8868.0, 6552.0}));
}

TEST(PrintTableText, LinesFromTheTopAtTheirColumns) {
    RecordingCanvas canvas;
    printTableText(canvas, kLines);
    printTableText(canvas, kLines);  // a second resize prints the same table again from the top
    // Columns count from 1: " months" fills columns 1 to 7, so three blanks are needed before
    // "head-x" can start at column 11. The empty print line must still give a row of its own.
    const std::vector<std::string> expected = {" PATIENT: A / SIDE OF REPLACEMENT: left", "",
                                               " months   head-x", "  6          .   1 "};
    EXPECT_EQ(canvas.textRows(), expected);
}

}  // namespace
}  // namespace oskaplot
