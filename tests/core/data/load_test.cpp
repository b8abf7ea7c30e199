/*
 * Loads data files from start to end and checks what comes out: captions, notices, the title and
 * message of a refusal, and which graphs are visible. `load` passes a directory, a name and a
 * reading function to `loadDataFile` and turns the result into a `LoadOutcome`. Many tests build
 * record texts in memory and hand them over through a substitute reader, while others read from
 * disk. A complete load gives a `LoadedFile`; a refusal gives none, only its status and texts. The
 * path rules are tested on their own.
 */
#include "core/data/load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data_paths.h"
#include "core/views/graphics/graph_content.h"
#include "tests/core/data/record_text.h"

namespace oskaplot {
namespace {

using test::fileOf;
using test::RecordText;

// The bytes are copied into the function, so it may outlive the string it was made from. The path
// is ignored, so neither the directory nor the file has to exist.
ReadFile serving(const std::string& bytes) {
    return [bytes](const std::string&) { return FileBytes{bytes, {}}; };
}

// `file()` points into `result`, so the pointer is good only while this object lives; the tests
// keep it in a variable for that reason.
struct Loaded {
    LoadResult result;
    LoadOutcome outcome;
    // Null for a refusal.
    const LoadedFile* file() const { return std::get_if<LoadedFile>(&result); }
};

Loaded load(const std::string& directory, const std::string& name,
            const ReadFile& read = readFileFromDisk) {
    Loaded l;
    l.result = loadDataFile(directory, name, read);
    l.outcome = loadOutcome(l.result);
    return l;
}

// Nothing is read from "/data", since the records come from memory, but it shows up in the paths
// the loaded file reports.
Loaded load(const std::vector<RecordText>& records, const std::string& name = "P1.dat") {
    return load("/data", name, serving(fileOf(records)));
}

// The records differ in their dates only and stand in the order given, which need not be by date.
std::vector<RecordText> datedRecords(const std::vector<std::string>& dates) {
    std::vector<RecordText> records(dates.size());
    for (std::size_t k = 0; k < dates.size(); ++k) records[k].date = dates[k];
    return records;
}

TEST(Load, CompleteLoadFillsThePanel) {
    auto records = datedRecords({"20000101", "19980101", "19990101"});
    // Only the last record in the file gets this name, and the label must come from it although
    // its date is the middle one. The literal is split because "\xDFe" would be read as one longer
    // hex escape.
    records[2].patient =
        "\"M\xFCller\",\"J\xFCrgen\",\"Stra\xDF"
        "e\"";
    const Loaded l = load(records);
    ASSERT_TRUE(l.outcome.complete()) << l.outcome.message;
    // The loaded file keeps the Windows-1252 bytes as read; the caption below is the same text in
    // UTF-8.
    EXPECT_EQ(l.file()->patientLabel,
              "M\xFCller J\xFCrgen Stra\xDF"
              "e");
    EXPECT_EQ(l.outcome.patientCaption, "Müller Jürgen Straße");
    EXPECT_EQ(l.outcome.sideCaption, "right");
    // The leading blank stands where a negative number has its minus sign, as "-2" in the month
    // cases shows.
    EXPECT_EQ(l.outcome.countCaption, " 3");
    EXPECT_EQ(l.outcome.monthsCaption, " 24");
    EXPECT_EQ(l.file()->observationMonths, 24);
    // Slot 3 holds 20000101, which came first in the file, because the load sorts by date. It lies
    // 2 * 365 = 730 days after 19980101, which makes the 24 months.
    EXPECT_EQ(l.file()->timeDays[3], 730.0f);
    EXPECT_EQ(l.file()->dataFilePath, "/data/P1.dat");
    EXPECT_EQ(l.file()->tableFilePath, "/data/P1.tab");
    EXPECT_TRUE(l.outcome.title.empty());
    EXPECT_EQ(l.outcome.noticeShown, (std::array<bool, 5>{}));
}

struct MonthCase {
    const char* name;
    std::vector<std::string> dates;
    int16_t months;
    const char* caption;
};

class ObservationMonths : public testing::TestWithParam<MonthCase> {};

TEST_P(ObservationMonths, RoundedToTheNearestMonth) {
    const Loaded l = load(datedRecords(GetParam().dates));
    ASSERT_TRUE(l.outcome.complete()) << l.outcome.message;
    EXPECT_EQ(l.file()->observationMonths, GetParam().months);
    EXPECT_EQ(l.outcome.monthsCaption, GetParam().caption);
}

// In months of 365 / 12 days, 45 days are 1.48 and 46 days 1.51, so the rounded value steps from 1
// to 2 between them. NegativeSpan counts March 99 as day 59 + 99 = 158 and April 1 as day 91: -67
// days, or -2.2 months, rounded to -2.
INSTANTIATE_TEST_SUITE_P(
    Spans, ObservationMonths,
    testing::Values(MonthCase{"TwoYears", {"19980101", "20000101"}, 24, " 24"},
                    MonthCase{"FortySixDays", {"20000101", "20000216"}, 2, " 2"},
                    MonthCase{"FortyFiveDays", {"20000101", "20000215"}, 1, " 1"},
                    MonthCase{"OneRadiograph", {"20000101"}, 0, " 0"},
                    // Day 99 of March sorts before April 1 but counts later.
                    MonthCase{"NegativeSpan", {"19980399", "19980401"}, -2, "-2"}),
    [](const testing::TestParamInfo<MonthCase>& info) { return std::string(info.param.name); });

struct DateNoticeCase {
    const char* name;
    std::vector<std::string> dates;
    std::array<bool, 2> shown;  // dates before 1950, observation over 40 years
};

class DateNotices : public testing::TestWithParam<DateNoticeCase> {};

TEST_P(DateNotices, ShownForUnlikelyDatesWhileTheDataStayAsRead) {
    const Loaded l = load(datedRecords(GetParam().dates));
    ASSERT_TRUE(l.outcome.complete()) << l.outcome.message;
    EXPECT_EQ(l.outcome.dateNoticeShown, GetParam().shown);
    EXPECT_EQ(l.file()->radiographCount, static_cast<int16_t>(GetParam().dates.size()));
}

// January 1, 1950 raises no notice, the day before does. Forty years are 40 * 365 = 14,600 days
// and still pass; one day more does not. In the last row 030512 reads as 1903 and 940615 as 1994,
// a span of about 91 years.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateNotices,
    testing::Values(DateNoticeCase{"Recent", {"19980101", "20000101"}, {false, false}},
                    DateNoticeCase{"From1950", {"19500101", "19510101"}, {false, false}},
                    DateNoticeCase{"In1949", {"19491231", "19510101"}, {true, false}},
                    // A six-digit date of 2003 reads as 1903.
                    DateNoticeCase{"SixDigitDates", {"030512", "000101"}, {true, false}},
                    DateNoticeCase{"FortyYears", {"19600101", "20000101"}, {false, false}},
                    DateNoticeCase{"FortyYearsAndADay", {"19600101", "20000102"}, {false, true}},
                    DateNoticeCase{"Both", {"030512", "940615"}, {true, true}}),
    [](const testing::TestParamInfo<DateNoticeCase>& info) {
        return std::string(info.param.name);
    });

TEST(Load, RefusalShowsNoDateNotice) {
    // 31 records are one too many, and their dates in 1900 would raise the first notice in a file
    // that loads.
    const Loaded l = load(datedRecords(std::vector<std::string>(31, "19000101")));
    ASSERT_EQ(l.outcome.status, LoadStatus::Overflow);
    EXPECT_EQ(l.outcome.dateNoticeShown, (std::array<bool, 2>{}));
}

struct SideCase {
    const char* text;
    const char* side;
};

class Side : public testing::TestWithParam<SideCase> {};

TEST_P(Side, OnlyROrLowerRIsRight) {
    RecordText r;
    r.side = GetParam().text;
    const Loaded l = load({r});
    ASSERT_TRUE(l.outcome.complete()) << l.outcome.message;
    EXPECT_EQ(l.file()->sideOfProsthesis, GetParam().side);
    EXPECT_EQ(l.outcome.sideCaption, GetParam().side);
}

// The whole field has to be the letter: "right", an empty field and "R " with its blank kept all
// give left. Quotes around the letter make no difference.
INSTANTIATE_TEST_SUITE_P(Texts, Side,
                         testing::Values(SideCase{"r", "right"}, SideCase{"\"R\"", "right"},
                                         SideCase{"l", "left"}, SideCase{"L", "left"},
                                         SideCase{"\"right\"", "left"}, SideCase{"", "left"},
                                         SideCase{"\"R \"", "left"}),
                         [](const testing::TestParamInfo<SideCase>& info) {
                             // GoogleTest requires distinct names; the index keeps them apart even
                             // if two texts come down to the same characters.
                             return std::to_string(info.index) + "_" +
                                    test::caseName(info.param.text);
                         });

// Which status texts are set to a missing-data text, radiograph by radiograph.
struct NoticeCase {
    const char* name;
    std::vector<std::array<bool, 4>> missing;  // head, wear, inclination, anteversion
    // Five places against the four of `missing`: in the rows below 0 goes with head, 2 with wear,
    // 3 with inclination and 4 with anteversion, and none of them sets place 1.
    std::array<bool, 5> shown;
    bool wearVisible;
    bool angleVisible;
};

class Notices : public testing::TestWithParam<NoticeCase> {};

TEST_P(Notices, ShownWhenNoRadiographHasTheData) {
    const NoticeCase& c = GetParam();
    std::vector<RecordText> records(c.missing.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (c.missing[k][0]) records[k].headStatus = "\"nodata\"";
        // Both texts count as missing wear, so a file that mixes them, first "nodata" and then
        // "quer", still has no wear data.
        if (c.missing[k][1]) records[k].wearStatus = k % 2 ? "quer" : "nodata";
        if (c.missing[k][2]) records[k].inclinationStatus = "\"nodata\"";
        if (c.missing[k][3]) records[k].anteversionStatus = "\"nodata\"";
    }
    const Loaded l = load(records);
    ASSERT_TRUE(l.outcome.complete()) << l.outcome.message;
    EXPECT_EQ(l.outcome.noticeShown, c.shown);
    EXPECT_EQ(graphShown(*l.file(), GraphPicture::Wear), c.wearVisible);
    EXPECT_EQ(graphShown(*l.file(), GraphPicture::CupAngles), c.angleVisible);
}

// A notice needs the value to be missing from every radiograph. In the last row each angle is
// missing only once, so neither notice is shown. The angle graph goes only when both angles are
// missing throughout, the wear graph when wear is; missing head data hide neither.
INSTANTIATE_TEST_SUITE_P(
    Gaps, Notices,
    testing::Values(
        NoticeCase{"AllData", {{0, 0, 0, 0}, {0, 0, 0, 0}}, {}, true, true},
        NoticeCase{"NoHeadData", {{1, 0, 0, 0}, {1, 0, 0, 0}}, {1, 0, 0, 0, 0}, true, true},
        NoticeCase{"OneHeadValue", {{1, 0, 0, 0}, {0, 0, 0, 0}}, {}, true, true},
        NoticeCase{"NoWearData", {{0, 1, 0, 0}, {0, 1, 0, 0}}, {0, 0, 1, 0, 0}, false, true},
        NoticeCase{"NoInclinationOnly", {{0, 0, 1, 0}, {0, 0, 1, 0}}, {0, 0, 0, 1, 0}, true, true},
        NoticeCase{"NoAnteversionOnly", {{0, 0, 0, 1}, {0, 0, 0, 1}}, {0, 0, 0, 0, 1}, true, true},
        NoticeCase{"NoAngles", {{0, 0, 1, 1}, {0, 0, 1, 1}}, {0, 0, 0, 1, 1}, true, false},
        NoticeCase{"AnglesSplitOverRadiographs", {{0, 0, 1, 0}, {0, 0, 0, 1}}, {}, true, true}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// The refused file gives no file: none of its records, patient or side reach anyone.
TEST(Load, OverflowGivesNoFile) {
    auto records = test::monthlyRecords(31);
    std::reverse(records.begin(), records.end());
    // Record 30 is the last one within the limit. It gets a name and side of its own, and all
    // records lack head data, so anything kept from the refused file would show in a caption or
    // notice.
    records[29].patient = "\"Thirtieth\",\"T\",\"1\"";
    records[29].side = "\"r\"";
    for (RecordText& r : records) r.headStatus = "\"nodata\"";
    const Loaded l = load("/d", "P5.dat", serving(fileOf(records)));
    EXPECT_EQ(l.outcome.status, LoadStatus::Overflow);
    EXPECT_EQ(l.file(), nullptr);
    EXPECT_EQ(l.outcome.title, "OVERFLOW");
    EXPECT_EQ(l.outcome.message, "More than 30 x-rays. Only splitting of datafile will help.");
    EXPECT_EQ(l.outcome.noticeShown, (std::array<bool, 5>{}));
    EXPECT_TRUE(l.outcome.patientCaption.empty());
}

TEST(Load, CutFileIsAnOverflowWhenItsFirstPartHoldsThirtyOneRecords) {
    const std::string bytes = fileOf(test::monthlyRecords(31));
    // The third value marks the bytes as truncated. 31 records already prove the overflow, so its
    // message wins over the one about the file size. `bytes` can be captured by reference because
    // it outlives the call.
    const Loaded l = load("/d", "P5.dat", [&bytes](const std::string&) {
        return FileBytes{bytes, {}, true};
    });
    EXPECT_EQ(l.outcome.status, LoadStatus::Overflow);
    EXPECT_EQ(l.outcome.title, "OVERFLOW");
}

struct RefusalCase {
    const char* name;
    std::string fileName;
    FileBytes file;
    std::string message;
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, MessageNamesFileRecordAndProblem) {
    const RefusalCase& c = GetParam();
    const Loaded l = load("/d", c.fileName, [&c](const std::string& path) {
        EXPECT_EQ(path, dataFilePath("/d", c.fileName));
        return c.file;
    });
    EXPECT_EQ(l.outcome.status, LoadStatus::Malformed);
    EXPECT_EQ(l.outcome.title, "INVALID DATA FILE");
    EXPECT_EQ(l.outcome.message, c.message);
    // Nothing of a half-read file remains.
    EXPECT_EQ(l.file(), nullptr);
    EXPECT_EQ(l.outcome.noticeShown, (std::array<bool, 5>{}));
}

// Drops the last wear row and all after it, so that record 3 of 3 ends before row 13. The marker
// must occur in the bytes: without it `rfind` gives `npos` and `resize` throws.
std::string cutBeforeLastRow(std::string bytes) {
    bytes.resize(bytes.rfind("1,2,3,"));
    return bytes;
}

// No bytes at all means the file could not be opened, an empty string that it was opened and held
// nothing. EndsEarly and CutInsideARecord have the same bytes; the truncation flag alone changes
// the message. A name in valid UTF-8 is shown as it is, while a lone byte FC is read as the
// Windows-1252 "ü".
INSTANTIATE_TEST_SUITE_P(
    Kinds, Refusals,
    testing::Values(RefusalCase{"CannotOpen",
                                "P3.dat",
                                {std::nullopt, "No such file or directory"},
                                "P3.dat: the file cannot be opened (No such file or directory)."},
                    RefusalCase{"Empty",
                                "P3.dat",
                                {std::string(), {}},
                                "P3.dat: the file contains no records."},
                    RefusalCase{"EndsEarly",
                                "P3.dat",
                                {cutBeforeLastRow(fileOf(test::monthlyRecords(3))), {}},
                                "P3.dat: record 3 ends before its wear row (row 13)."},
                    // A file cut at the byte limit is judged by nothing but an overflow.
                    RefusalCase{"CutCompleteRecords",
                                "P3.dat",
                                {fileOf(test::monthlyRecords(3)), {}, true},
                                "P3.dat: the file is too large for a data file (over 1 MiB)."},
                    RefusalCase{"CutInsideARecord",
                                "P3.dat",
                                {cutBeforeLastRow(fileOf(test::monthlyRecords(3))), {}, true},
                                "P3.dat: the file is too large for a data file (over 1 MiB)."},
                    RefusalCase{"Utf8NameKept",
                                "Jürgen.dat",
                                {std::string(), {}},
                                "Jürgen.dat: the file contains no records."},
                    RefusalCase{"OtherBytesShownAsWindows1252",
                                "J\xFCrgen.dat",
                                {std::string(), {}},
                                "Jürgen.dat: the file contains no records."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Uses the default reader, so the system's own error text has to pass through into the message.
TEST(Load, FileThatCannotBeOpenedFromDisk) {
    const Loaded l = load(OSKAPLOT_TEST_DATA, "no-such-file.dat");
    EXPECT_EQ(l.outcome.status, LoadStatus::Malformed);
    EXPECT_EQ(l.outcome.message,
              "no-such-file.dat: the file cannot be opened (No such file or directory).");
}

struct PathCase {
    const char* directory;
    const char* file;
    const char* dataPath;
    const char* tablePath;
};

class Paths : public testing::TestWithParam<PathCase> {};

TEST_P(Paths, TableFileBesideTheDataFile) {
    const PathCase& c = GetParam();
    EXPECT_EQ(dataFilePath(c.directory, c.file), c.dataPath);
    EXPECT_EQ(tableFilePath(c.dataPath), c.tablePath);
}

// Only a final ".dat", in any case, gives way to ".tab"; other names get it appended, as in
// "P.dat.bak.tab". A ".dat" in the directory name is left alone, and a slash is added only where
// the directory is not empty and does not already end in one.
INSTANTIATE_TEST_SUITE_P(
    Names, Paths,
    testing::Values(PathCase{"/data", "PAT1.DAT", "/data/PAT1.DAT", "/data/PAT1.tab"},
                    PathCase{"/data/", "P1.dat", "/data/P1.dat", "/data/P1.tab"},
                    PathCase{"/", "P.Dat", "/P.Dat", "/P.tab"},
                    PathCase{"/ab", "P.dat", "/ab/P.dat", "/ab/P.tab"},
                    PathCase{"/old.dat", "P.dat", "/old.dat/P.dat", "/old.dat/P.tab"},
                    PathCase{"/old.dat", "P", "/old.dat/P", "/old.dat/P.tab"},
                    PathCase{"/x", "P.dat.bak", "/x/P.dat.bak", "/x/P.dat.bak.tab"},
                    PathCase{"", "P.dat", "P.dat", "P.tab"}),
    [](const testing::TestParamInfo<PathCase>& info) {
        return std::to_string(info.index) + "_" + test::caseName(info.param.dataPath);
    });

// What each example file was written to show.
struct ExampleCase {
    const char* file;
    LoadStatus status;
    int count;
    const char* side;
    std::array<bool, 5> notices;
    bool wearVisible;
    bool angleVisible;
};

class Examples : public testing::TestWithParam<ExampleCase> {};

TEST_P(Examples, LoadAsDesigned) {
    const ExampleCase& c = GetParam();
    const Loaded l = load(OSKAPLOT_EXAMPLES_DIR, c.file);
    EXPECT_EQ(l.outcome.status, c.status) << l.outcome.message;
    const int count = l.file() ? l.file()->radiographCount : 0;
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(l.outcome.noticeShown, c.notices);
    // The side and the graph flags are compared only for complete loads, so their values in the
    // refused rows have no effect.
    if (c.status != LoadStatus::Complete) return;
    EXPECT_EQ(l.outcome.sideCaption, c.side);
    if (l.file()) {
        EXPECT_EQ(graphShown(*l.file(), GraphPicture::Wear), c.wearVisible);
        EXPECT_EQ(graphShown(*l.file(), GraphPicture::CupAngles), c.angleVisible);
    }
    for (int i = 2; i <= count; ++i) {
        EXPECT_GT(l.file()->timeDays[i], l.file()->timeDays[i - 1])
            << c.file << " radiograph " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Examples,
    testing::Values(
        ExampleCase{"P1.dat", LoadStatus::Complete, 12, "right", {}, true, true},
        ExampleCase{"P2.dat", LoadStatus::Complete, 8, "left", {0, 0, 1, 1, 0}, false, true},
        ExampleCase{"P3.dat", LoadStatus::Complete, 6, "right", {1, 0, 0, 1, 1}, true, false},
        ExampleCase{"P4.dat", LoadStatus::Complete, 5, "left", {}, true, true},
        ExampleCase{"P5.dat", LoadStatus::Overflow, 0, "", {}, true, true},
        ExampleCase{"truncated.dat", LoadStatus::Malformed, 0, "", {}, true, true}),
    [](const testing::TestParamInfo<ExampleCase>& info) {
        return test::caseName(info.param.file);
    });

TEST(Examples, WindowsLettersInThePatientName) {
    const Loaded l = load(OSKAPLOT_EXAMPLES_DIR, "P4.dat");
    ASSERT_TRUE(l.outcome.complete()) << l.outcome.message;
    EXPECT_EQ(l.outcome.patientCaption, "Müller-Weiß Jürgen 17.09.1941");
}

// Here the file itself stops early, so the message names the record and row, unlike that for a
// file cut at the byte limit.
TEST(Examples, TruncatedFileNamesItsProblem) {
    const Loaded l = load(OSKAPLOT_EXAMPLES_DIR, "truncated.dat");
    EXPECT_EQ(l.outcome.message, "truncated.dat: record 2 ends before its first note row (row 8).");
}

}  // namespace
}  // namespace oskaplot
