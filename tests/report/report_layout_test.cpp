// The parts of a report that are plain text and arithmetic: the settings as the report states
// them, the figures' numbers, captions and file names, and how a table fits a page's width.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "core/report/report_texts.h"
#include "report/report_figures.h"
#include "report/report_table_layout.h"
#include "tests/report/report_fixtures.h"

namespace oskaplot {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Pins the joining rule: commas between the items, "and" before the last one with no comma, and
// the word "none" for an empty list rather than an empty text.
TEST(ReportTexts, FollowUpsAreListedInOrder) {
    const std::vector<std::pair<std::vector<int>, std::string>> cases = {
        {{}, "none"},
        {{12}, "12 months"},
        {{6, 12}, "6 and 12 months"},
        {{6, 12, 24, 60}, "6, 12, 24 and 60 months"},
    };
    for (const auto& [months, text] : cases) EXPECT_EQ(followUpsText(months), text);
}

// The definitions say which rule took the follow-ups' values, with the window as set.
TEST(ReportTexts, DefinitionsNameTheFollowUpRule) {
    // The third argument is left out here, so this checks the default rule as well as the decimal
    // comma: 12.5 must appear as "12,5".
    const std::string nearest = definitionsText(12.5, ',');
    EXPECT_THAT(nearest, HasSubstr("within \u00b1 12,5 % of its months"));
    EXPECT_THAT(nearest, HasSubstr("never interpolated"));
    // Both directions are checked, so a text that carried the sentences of both rules would fail.
    EXPECT_THAT(nearest, Not(HasSubstr("interpolated linearly")));
    const std::string interpolated = definitionsText(25, '.', FollowUpRule::InterpolatedInWindow);
    EXPECT_THAT(interpolated, HasSubstr("interpolated linearly between those two"));
    EXPECT_THAT(interpolated, Not(HasSubstr("never interpolated")));
}

TEST(ReportTexts, AnalysisSettingsAreTheOnesUsed) {
    Settings settings;
    settings.compLimitMm = 2;
    settings.timeLimitDays = 730;  // 24 months
    settings.dualComp = true;
    EXPECT_EQ(analysisSettingsText(settings),
              "comp limit 2 mm, time limit 24 months, dual comp ON");
    // A default-constructed Settings fixes the defaults, so changing one of them in Settings fails
    // here.
    EXPECT_EQ(analysisSettingsText(Settings{}),
              "comp limit 3 mm, time limit 60 months, dual comp OFF");
}

TEST(ReportTexts, TheComparisonNamesItsTestAndReferenceGroup) {
    const StudyReport two = testing::handMadeReport();
    EXPECT_THAT(comparisonText(two), HasSubstr(two.comparisonTest));
    // The group name stands between the Unicode characters First Strong Isolate (U+2068) and Pop
    // Directional Isolate (U+2069), which keep a name written right to left from reordering the
    // sentence around it.
    EXPECT_THAT(comparisonText(two), HasSubstr("compared with \u2068cemented\u2069"));
    // The mixed models are the primary comparison only where they were fitted.
    EXPECT_THAT(comparisonText(two), HasSubstr("primary comparison"));
    // Only the choice is changed in the copy and its other model data stays as built, so both
    // texts have to follow the choice.
    StudyReport unmodelled = two;
    unmodelled.models.choice = ModelChoice::None;
    EXPECT_THAT(comparisonText(unmodelled), Not(HasSubstr("primary comparison")));
    EXPECT_THAT(multiplicityText(unmodelled), HasSubstr("No mixed model was fitted"));
    EXPECT_THAT(multiplicityText(two), HasSubstr("(section \"Mixed models\")"));
    StudyReport one = two;
    // Keeping the first group alone leaves nothing to compare it with, so the comparisons are
    // cleared too and the copy stays consistent.
    one.groups.resize(1);
    one.comparisons.clear();
    EXPECT_THAT(comparisonText(one), HasSubstr("no groups compared"));
}

// The order of the figures is part of the contract: a figure's index gives its number, its measure
// and, through the number, its file name. The wear rate comes last and has no measure.
TEST(ReportFigures, OnePerMeasureThenTheWearRatesNumberedWithTheSettings) {
    const StudyReport report = testing::handMadeReport();
    const std::vector<ReportFigure> figures = reportFigures(report, testing::testRendering());
    ASSERT_EQ(figures.size(), kReportMeasures.size() + 1);
    std::set<std::string> tags;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const ReportFigure& figure = figures[i];
        EXPECT_EQ(figure.number, static_cast<int>(i + 1));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the caption begins with its own number.
        EXPECT_EQ(figure.caption.rfind("Figure " + std::to_string(i + 1) + ". ", 0), 0u);
        // testRendering sets the comp limit and dual comp but not the time limit, so the 60 months
        // here come from the default.
        EXPECT_THAT(figure.caption,
                    HasSubstr("comp limit 2 mm, time limit 60 months, dual comp ON"));
        EXPECT_THAT(figure.caption, HasSubstr("95 % confidence interval"));
        tags.insert(figure.fileTag);
        if (i < kReportMeasures.size()) {
            // The optional must hold a value before the next line reads it, hence an assertion
            // that ends the test.
            ASSERT_TRUE(figure.measure);
            EXPECT_EQ(*figure.measure, kReportMeasures[i]);
        }
    }
    EXPECT_FALSE(figures.back().measure);
    EXPECT_EQ(tags.size(), figures.size()) << "two figures would share an SVG file";
    // Index 2 is figure 3, and the last figure is number 10 because nine measures come before it.
    // Adding or reordering measures changes these names.
    EXPECT_EQ(figureFileName("study", figures[2]), "study-figure-3-head-total.svg");
    EXPECT_EQ(figureFileName("study", figures.back()), "study-figure-10-wear-rate.svg");
}

// A figure in parts: one file per part, in the order of the parts when sorted by name.
TEST(ReportFigures, ThePartsOfAFigureHaveFilesOfTheirOwnThatSortInOrder) {
    // The part number is padded with zeros to the digits of the part count: part 7 of 12 becomes
    // "07" and part 5 of 167 becomes "005". Without the padding "part-12" would sort before
    // "part-7". A figure in a single part gets no suffix.
    const std::vector<std::pair<std::pair<int, int>, std::string>> cases = {
        {{1, 1}, "study-figure-3-head-total.svg"},
        {{2, 3}, "study-figure-3-head-total-part-2.svg"},
        {{7, 12}, "study-figure-3-head-total-part-07.svg"},
        {{12, 12}, "study-figure-3-head-total-part-12.svg"},
        {{5, 167}, "study-figure-3-head-total-part-005.svg"},
    };
    for (const auto& [part, name] : cases) {
        ReportFigure figure;
        figure.number = 3;
        figure.fileTag = "head-total";
        figure.part = part.first;
        figure.parts = part.second;
        EXPECT_EQ(figureFileName("study", figure), name);
    }
}

// The rendering's separator has to reach numbers inside the caption's sentence as well, so with a
// comma the threshold reads 0,2 and not 0.2.
TEST(ReportFigures, TheWearRateCaptionGivesTheThresholdWithTheSeparator) {
    const StudyReport report = testing::handMadeReport();
    const auto figures = reportFigures(report, testing::testRendering(','));
    EXPECT_THAT(figures.back().caption, HasSubstr("flag threshold of 0,2 mm/year"));
}

TEST(ReportTableLayout, NumberCellsAreTold) {
    // A leading digit is not enough, as "2019 cohort" shows, while a comparison sign or a
    // percentage in brackets still leaves a number. An empty cell does not count as one.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"3", true},
        {"-0.15", true},
        {"0,35", true},
        {"< 0.001", true},
        {"3 (60 %)", true},
        {"", false},
        {"P1.dat", false},
        {"cemented", false},
        {"inclination outside 30-50 deg", false},
        {"2019 cohort", false},
    };
    for (const auto& [cell, number] : cases) EXPECT_EQ(isNumberCell(cell), number) << cell;
}

// Every character half the font's pixel size wide, bold ones a little wider.
double fakeWidth(const QString& text, double pixels, bool bold) {
    // A width by character count keeps the expected values independent of the fonts installed: 7
    // characters at 8 pixels are 28 wide, or 30.8 in bold.
    return static_cast<double>(text.size()) * pixels * (bold ? 0.55 : 0.5);
}

double total(const std::vector<double>& widths) {
    // The start value must be 0.0, since with an integer 0 the sum would be cut to a whole number
    // at each step.
    return std::accumulate(widths.begin(), widths.end(), 0.0);
}

// Kind and measure keep their defaults, as the tests using this look only at headers and cells.
ReportTable table(std::vector<std::string> headers, std::vector<std::vector<std::string>> rows) {
    ReportTable made;
    made.caption = "caption";
    made.columnHeaders = std::move(headers);
    made.rows = std::move(rows);
    return made;
}

TEST(ReportTableLayout, ANarrowTableFillsTheWidthWithNumbersRight) {
    // The longest name takes 10 * 4 = 40 pixels at size 8, so the table needs far less than 300.
    // The first size offered is therefore kept and the spare width is shared out among the
    // columns.
    const ReportTable t = table({"group", "n"}, {{"cemented", "3"}, {"uncemented", "12"}});
    const TableLayout layout = layOutTable(t, 300, {8, 6}, fakeWidth);
    EXPECT_EQ(layout.fontPixels, 8);
    EXPECT_NEAR(total(layout.columnWidths), 300, 1e-9);
    EXPECT_EQ(layout.alignedRight, (std::vector<bool>{false, true}));
}

TEST(ReportTableLayout, ALongTextWrapsAndTheNumbersStayWhole) {
    // The reason has 59 characters, 236 pixels at size 8, which is more than the whole table's
    // 200, so it has to wrap.
    const std::string reason = "More than thirty radiographs in one file cannot be analysed";
    const ReportTable t = table({"file", "radiographs", "refused"},
                                {{"P1.dat", "12345", ""}, {"P5.dat", "", reason}});
    const double width = 200;
    const TableLayout layout = layOutTable(t, width, {8}, fakeWidth);
    EXPECT_NEAR(total(layout.columnWidths), width, 1e-9);
    const double padding = 2 * kTableCellPadding;
    EXPECT_LT(layout.columnWidths[2], fakeWidth(QString::fromStdString(reason), 8, false));
    // The longest word of the reason, "radiographs", sets the least width of the wrapped column:
    // 44 pixels plus the padding on both sides.
    EXPECT_GE(layout.columnWidths[2], fakeWidth(QStringLiteral("radiographs"), 8, false) + padding);
    // The header is set in bold, so it asks for 48.4 pixels and outweighs the number 12345 below
    // it, which takes 20.
    EXPECT_GE(layout.columnWidths[1], fakeWidth(QStringLiteral("radiographs"), 8, true) + padding);
}

TEST(ReportTableLayout, TheLargestFontAtWhichEveryNumberFitsIsTaken) {
    const std::vector<std::string> numbers(10, "-123.45");
    const ReportTable t = table(std::vector<std::string>(10, "mean"), {numbers});
    // 10 columns of 7 characters: 35 px each at 10 px, 28 at 8, 21 at 6, plus padding.
    const TableLayout layout =
        layOutTable(t, 10 * (28 + 2 * kTableCellPadding) + 1, {10, 8, 6}, fakeWidth);
    // At size 10 the columns need 70 pixels more than at size 8, and the page has only 1 to spare.
    // Size 6 would fit too, but the larger size wins.
    EXPECT_EQ(layout.fontPixels, 8);
}

// The follow-up table of one measure for groups of the given names: group, follow-up and eight
// statistics, numbers as the report prints them.
ReportTable followUpTable(const std::vector<std::string>& groups) {
    std::vector<std::string> headers = {
        "group",         "follow-up [months]", "n",      "mean",    "SD",
        "95 % CI lower", "95 % CI upper",      "median", "minimum", "maximum"};
    std::vector<std::vector<std::string>> rows;
    // Four rows per group, with the longest number, "-123.45", in the minimum column.
    for (const std::string& group : groups)
        for (const char* months : {"6", "12", "24", "60"})
            rows.push_back({group, months, "1000", "-0.14", "0.13", "-10.25", "10.55", "-0.14",
                            "-123.45", "123.45"});
    ReportTable made;
    made.kind = ReportTableKind::FollowUps;
    made.measure = ReportMeasure::CupX;
    made.caption = "caption";
    made.columnHeaders = headers;
    made.rows = rows;
    return made;
}

// A header may wrap at its spaces, so its longest word and not its whole length is the least width
// its column needs.
double widestWord(const std::string& text, double pixels, bool bold) {
    double widest = 0;
    for (const QString& word : QString::fromStdString(text).split(QLatin1Char(' ')))
        widest = std::max(widest, fakeWidth(word, pixels, bold));
    return widest;
}

// A page's width of the report (A4 less its margins), in points.
constexpr double kPageWidth = 493;

// Numbers never narrower than their widest cell and their header's longest word, whatever the
// length of the names beside them; the names wrap within their column and lose no character.
TEST(ReportTableLayout, NumbersStayWholeBesideNamesOfAnyLength) {
    // The last name begins with a word of 250 characters, 750 pixels even at size 6, so no font
    // lets it fit the page and it must be broken between characters. The short word after it
    // checks that the text behind such a break is kept.
    const std::vector<std::string> names = {
        "cemented",
        std::string(40, 'g'),
        "the uncemented cups of the second hospital, operated 2019",
        std::string(120, 'h'),
        std::string(250, 'w') + " " + std::string(5, 'z'),
    };
    for (const std::string& name : names) {
        // A failure reports the length of the name, which tells the cases apart without printing
        // 250 letters.
        SCOPED_TRACE(name.size());
        const ReportTable t = followUpTable({"cemented", name});
        const std::vector<double> sizes = {8, 7, 6};
        const TableLayout layout = layOutTable(t, kPageWidth, sizes, fakeWidth);
        const double pixels = layout.fontPixels;
        EXPECT_LE(total(layout.columnWidths), kPageWidth + 1e-9);
        for (std::size_t c = 0; c < t.columnHeaders.size(); ++c) {
            // Right alignment marks the number columns; the others may wrap and have no such least
            // width.
            if (!layout.alignedRight[c]) continue;
            double widest = widestWord(t.columnHeaders[c], pixels, true);
            for (const auto& row : t.rows)
                widest = std::max(widest, fakeWidth(QString::fromStdString(row[c]), pixels, false));
            EXPECT_GE(layout.columnWidths[c], widest + 2 * kTableCellPadding - 1e-9)
                << t.columnHeaders[c];
        }
        ASSERT_FALSE(layout.alignedRight[0]);
        // The padding is taken off on both sides, since the lines must fit the space left for the
        // text.
        const double room = layout.columnWidths[0] - 2 * kTableCellPadding;
        const QStringList lines =
            cellLines(QString::fromStdString(name), room,
                      [pixels](const QString& text) { return fakeWidth(text, pixels, false); });
        for (const QString& line : lines) EXPECT_LE(fakeWidth(line, pixels, false), room);
        // Spaces are removed on both sides of the comparison because a break at a space drops that
        // space.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')),
                  QString::fromStdString(name).remove(QLatin1Char(' ')));
    }
}

TEST(ReportTableLayout, CellLinesBreakAtSpacesAndLongWordsBetweenCharacters) {
    const auto width = [](const QString& text) { return static_cast<double>(text.size()); };
    // With a width of 1 per character and room for 10, the 23-letter word gives lines of 10 and
    // 10, and its last 3 letters share a line with "xy". The emoji counts as 2 in UTF-16, so after
    // 9 digits it would reach 11 and moves down whole. An empty text still gives one empty line.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {QStringLiteral("short"), {QStringLiteral("short")}},
        {QStringLiteral(""), {QString()}},
        {QStringLiteral("two words here"), {QStringLiteral("two words"), QStringLiteral("here")}},
        {QStringLiteral("abcdefghijklmnopqrstuvw xy"),
         {QStringLiteral("abcdefghij"), QStringLiteral("klmnopqrst"), QStringLiteral("uvw xy")}},
        // A character outside the basic plane is never split.
        {QStringLiteral("123456789\U0001F600x"),
         {QStringLiteral("123456789"), QStringLiteral("\U0001F600x")}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(cellLines(text, 10, width), lines) << text.toStdString();
}

// A table of more number columns than the page holds: parts of its columns, each beginning with
// the key columns and fitting the page at the smallest font with every number whole.
TEST(ReportTableLayout, ATableTooWideForThePageSplitsIntoPartsOfItsColumns) {
    std::vector<std::string> headers = {"group", "follow-up [months]"};
    std::vector<std::string> row = {"cemented", "12"};
    // Thirty values of 9 characters take 30 * 27 = 810 pixels at the smallest size even without
    // padding, well over the page's 493, so a split cannot be avoided.
    for (int c = 0; c < 30; ++c) {
        headers.push_back("value " + std::to_string(c));
        row.push_back("-1234.567");
    }
    ReportTable wide;
    wide.kind = ReportTableKind::FollowUps;
    wide.measure = ReportMeasure::HeadX;
    wide.caption = "caption";
    wide.columnHeaders = headers;
    wide.rows = {row, row};
    const std::vector<double> sizes = {8, 6};
    const std::vector<ReportTable> parts = tableParts(wide, kPageWidth, sizes, fakeWidth);
    ASSERT_GT(parts.size(), 1u);
    std::vector<std::string> columns;
    for (const ReportTable& part : parts) {
        // A part needs at least one value column beside the two key columns, or it would show
        // nothing new.
        ASSERT_GT(part.columnHeaders.size(), 2u);
        EXPECT_EQ(part.columnHeaders[0], "group");
        EXPECT_EQ(part.columnHeaders[1], "follow-up [months]");
        // The value columns are gathered without the repeated keys, so that the comparison after
        // the loop finds a column that was lost, doubled or moved.
        columns.insert(columns.end(), part.columnHeaders.begin() + 2, part.columnHeaders.end());
        // The rows must be cut along with the headers, or cells would stand under the wrong ones.
        for (const auto& cells : part.rows) EXPECT_EQ(cells.size(), part.columnHeaders.size());
        const TableLayout layout = layOutTable(part, kPageWidth, sizes, fakeWidth);
        for (std::size_t c = 2; c < part.columnHeaders.size(); ++c)
            EXPECT_GE(layout.columnWidths[c],
                      fakeWidth(QStringLiteral("-1234.567"), layout.fontPixels, false) +
                          2 * kTableCellPadding - 1e-9);
        EXPECT_LE(total(layout.columnWidths), kPageWidth + 1e-9);
    }
    EXPECT_EQ(columns, std::vector<std::string>(headers.begin() + 2, headers.end()));
    // A table that fits stays whole.
    EXPECT_EQ(tableParts(followUpTable({"cemented"}), kPageWidth, sizes, fakeWidth).size(), 1u);
}

}  // namespace
}  // namespace oskaplot
