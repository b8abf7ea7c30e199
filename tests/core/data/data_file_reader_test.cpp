/*
 * Checks how the bytes of a data file become a loaded file or a refusal with a message. Most tests
 * change fields of a default record, turn records into bytes, read them through one helper and
 * then look at the status, the problem text and the stored slots. Tables of cases cover the status
 * texts, the dates, the limit of thirty records, malformed rows and line ends. Records, rows and
 * radiographs are numbered from 1, in the messages as in the slots.
 */
#include "core/data/data_file_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "core/data/load.h"
#include "tests/core/data/record_text.h"

namespace oskaplot {
namespace {

using test::fileOf;
using test::RecordText;

// Each call reads into a new file, so nothing from an earlier read can show through. The file is
// returned even after a refusal, which lets tests check what it holds then; the result is
// overwritten and may be reused between calls.
std::unique_ptr<LoadedFile> readInto(const std::string& bytes, ReadResult& result) {
    auto file = std::make_unique<LoadedFile>();
    result = readDataFile(*file, bytes);
    return file;
}

// The eight missing-value flags of radiograph 1 in the parameter order.
std::array<int, 8> gapsOf(const LoadedFile& file) {
    std::array<int, 8> gaps{};
    // The order comes from kAllParameters, so the expected arrays in the cases depend on it: all X
    // values, then all Y values, then the two angles.
    for (std::size_t k = 0; k < kAllParameters.size(); ++k) {
        gaps[k] = file.series(kAllParameters[k]).missing[1];
    }
    return gaps;
}

// Chooses which status field of the record gets the text of a case; the reader itself knows
// nothing of this type.
enum class Status { Head, Cup, Wear, Inclination, Anteversion };

struct GapCase {
    const char* name;
    Status status;
    std::string text;         // without quotes
    std::array<int, 8> gaps;  // HeadX, CupX, WearX, HeadY, CupY, WearY, Incl, Antev
};

class GapRules : public testing::TestWithParam<GapCase> {};

// The other status fields keep their defaults, and all eight flags are compared, so a text that
// also set a flag of another parameter would fail.
TEST_P(GapRules, StatusTextSetsItsFlagsOnly) {
    const GapCase& c = GetParam();
    RecordText r;
    // The quotes belong to the file format, not to the text that is compared with the known
    // messages.
    const std::string quoted = "\"" + c.text + "\"";
    switch (c.status) {
        case Status::Head:
            r.headStatus = quoted;
            break;
        case Status::Cup:
            r.cupStatus = quoted;
            break;
        case Status::Wear:
            r.wearStatus = quoted;
            break;
        case Status::Inclination:
            r.inclinationStatus = quoted;
            break;
        case Status::Anteversion:
            r.anteversionStatus = quoted;
            break;
    }
    ReadResult result;
    const auto file = readInto(fileOf({r}), result);
    // Stops here on a refusal, because flags of a file that was not read completely say nothing
    // about the text.
    ASSERT_EQ(result.status, ReadStatus::Complete) << result.problem;
    EXPECT_EQ(gapsOf(*file), c.gaps);
    // The numbers are kept whatever the status says.
    EXPECT_FLOAT_EQ(file->headX.raw[1], 38.25f);
    EXPECT_FLOAT_EQ(file->wearY.raw[1], 0.75f);
}

constexpr std::array<int, 8> kNone{};
// A text counts only if it matches exactly: another case, a trailing blank or an empty text sets
// no flag. Each status knows its own messages plus "nodata", so the head message in the cup status
// has no effect. Head, cup and wear set their X and Y flags together, which is why the ones stand
// three places apart; each angle sets a single flag.
INSTANTIATE_TEST_SUITE_P(
    Texts, GapRules,
    testing::Values(
        GapCase{"HeadContour",
                Status::Head,
                "PCA-Gelenkskontur fehlt - keine Gelenkswerte!",
                {1, 0, 0, 1, 0, 0, 0, 0}},
        GapCase{"HeadNodata", Status::Head, "nodata", {1, 0, 0, 1, 0, 0, 0, 0}},
        GapCase{"HeadUpperCase", Status::Head, "NODATA", kNone},
        GapCase{"HeadCapitalised", Status::Head, "Nodata", kNone},
        GapCase{"HeadTrailingBlank", Status::Head, "nodata ", kNone},
        GapCase{"HeadEmpty", Status::Head, "", kNone},
        GapCase{"CupRing",
                Status::Cup,
                "RM-Kontrastring fehlt - keine Pfannenwerte!",
                {0, 1, 0, 0, 1, 0, 0, 0}},
        GapCase{"CupNodata", Status::Cup, "nodata", {0, 1, 0, 0, 1, 0, 0, 0}},
        GapCase{"CupHeadText", Status::Cup, "PCA-Gelenkskontur fehlt - keine Gelenkswerte!", kNone},
        GapCase{"WearQuer", Status::Wear, "quer", {0, 0, 1, 0, 0, 1, 0, 0}},
        GapCase{"WearNodata", Status::Wear, "nodata", {0, 0, 1, 0, 0, 1, 0, 0}},
        GapCase{"WearQuerCapital", Status::Wear, "Quer", kNone},
        GapCase{"Inclination",
                Status::Inclination,
                "Drehwinkel-Pfanne nicht ermittelbar!",
                {0, 0, 0, 0, 0, 0, 1, 0}},
        GapCase{"InclinationNodata", Status::Inclination, "nodata", {0, 0, 0, 0, 0, 0, 1, 0}},
        GapCase{"InclinationAnteversionText", Status::Inclination,
                "Kippwinkel-Pfanne nicht ermittelbar!", kNone},
        GapCase{"Anteversion",
                Status::Anteversion,
                "Kippwinkel-Pfanne nicht ermittelbar!",
                {0, 0, 0, 0, 0, 0, 0, 1}},
        GapCase{"AnteversionPca",
                Status::Anteversion,
                "Kippwinkel-PCA-Pfanne nicht ermittelbar!",
                {0, 0, 0, 0, 0, 0, 0, 1}},
        GapCase{"AnteversionNodata", Status::Anteversion, "nodata", {0, 0, 0, 0, 0, 0, 0, 1}}),
    [](const testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

// Every field gets a different number, so two members swapped by the reader would show up as two
// wrong positions.
TEST(DataFileReader, StoresEveryNumberInItsMember) {
    RecordText r;
    r.headY = "1", r.headX = "2", r.cupY = "3", r.cupX = "4", r.inclination = "5";
    r.anteversion = "6", r.yLines = {"7", "8", "9"}, r.xLines = {"10", "11", "12"};
    r.wearX = "13", r.wearY = "14", r.side = "\"R\"";
    // The comma inside the quotes of the third field does not separate fields; the label joins the
    // three fields with blanks.
    r.patient = "\"A\",\"B b\",\"C, c\"";
    ReadResult result;
    const auto file = readInto(fileOf({r}), result);
    ASSERT_EQ(result.status, ReadStatus::Complete) << result.problem;
    const LoadedFile& s = *file;
    const std::array<float, 14> read = {
        s.headY.raw[1],         s.headX.raw[1],         s.cupY.raw[1],
        s.cupX.raw[1],          s.inclination.raw[1],   s.anteversion.raw[1],
        s.yLineDistances[0][1], s.yLineDistances[1][1], s.yLineDistances[2][1],
        s.xLineDistances[0][1], s.xLineDistances[1][1], s.xLineDistances[2][1],
        s.wearX.raw[1],         s.wearY.raw[1]};
    EXPECT_EQ(read, (std::array<float, 14>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(s.radiographCount, 1);
    EXPECT_EQ(s.sideOfProsthesis, "R");
    EXPECT_EQ(patientLabelOf(s), "A B b C, c");
}

// A field that is no number is accepted as 0 and does not spoil the file, in contrast to a number
// that is out of range, which is refused.
TEST(DataFileReader, TextInANumberFieldReadsAsZero) {
    RecordText r;
    r.headY = "\"abc\"", r.cupX = "";
    ReadResult result;
    const auto file = readInto(fileOf({r}), result);
    ASSERT_EQ(result.status, ReadStatus::Complete) << result.problem;
    EXPECT_EQ(file->headY.raw[1], 0.0f);
    EXPECT_EQ(file->cupX.raw[1], 0.0f);
}

// Patient and side exist once per file, not per radiograph, so each record overwrites those of the
// record before.
TEST(DataFileReader, LastRecordDecidesPatientAndSide) {
    RecordText first, second;
    second.patient = "\"Other\",\"Otto\",\"02.03.1933\"";
    second.side = "\"L\"";
    ReadResult result;
    const auto file = readInto(fileOf({first, second}), result);
    ASSERT_EQ(result.status, ReadStatus::Complete) << result.problem;
    EXPECT_EQ(patientLabelOf(*file), "Other Otto 02.03.1933");
    EXPECT_EQ(file->sideOfProsthesis, "L");
}

struct DateCase {
    const char* text;
    double number;
    // The same date as a whole number, held as an integer so that no digit is lost.
    int32_t exact;
    double year, month, day;
};

class DateRules : public testing::TestWithParam<DateCase> {};

// Year, month and day are cut from fixed places in the text, so a short text gives a short or
// empty last part: "2003051" has day 1, and "1998" has month 0 and day 0.
TEST_P(DateRules, SplitsByPosition) {
    const DateCase& c = GetParam();
    const DateParts d = splitDate(c.text);
    EXPECT_EQ(d.number, c.number);
    EXPECT_EQ(d.exact, c.exact);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
}

// A six-character date gets 19 put before it, whatever its year: 980312 + 19000000 = 19980312, and
// "030512" means 1903, not 2003. Splitting does not judge the parts; a month of 0 is refused
// later, when the reader meets it in a record.
INSTANTIATE_TEST_SUITE_P(Texts, DateRules,
                         testing::Values(DateCase{"980312", 19980312, 19980312, 1998, 3, 12},
                                         DateCase{"030512", 19030512, 19030512, 1903, 5, 12},
                                         DateCase{"20030512", 20030512, 20030512, 2003, 5, 12},
                                         DateCase{"2003051", 2003051, 2003051, 2003, 5, 1},
                                         DateCase{"1998", 1998, 1998, 1998, 0, 0}),
                         [](const testing::TestParamInfo<DateCase>& info) {
                             // GoogleTest needs a distinct name for each case, so no two cases may
                             // have texts that give the same name.
                             return test::caseName(info.param.text);
                         });

// Above 2^24 = 16777216 a float holds only even whole numbers, so 19980313 would round to 19980312
// and the two days would look the same. The integer keeps them apart, while month and day are
// small enough for a float.
TEST(DataFileReader, NeighbouringDaysHaveTheirExactDates) {
    RecordText a, b;
    a.date = "19980312", b.date = "19980313";
    ReadResult result;
    const auto file = readInto(fileOf({a, b}), result);
    ASSERT_EQ(result.status, ReadStatus::Complete) << result.problem;
    EXPECT_EQ(file->dateExact[1], 19980312);
    EXPECT_EQ(file->dateExact[2], 19980313);
    EXPECT_EQ(file->dateMonth[2], 3.0f);
    EXPECT_EQ(file->dateDay[2], 13.0f);
}

struct CountCase {
    const char* name;
    int records;
    // Bytes put directly after the line end of the last record.
    std::string trailer;
    ReadStatus status;
    int count;
};

class RecordCount : public testing::TestWithParam<CountCase> {};

// The count is checked after refusals as well: it is 0 then, even though records were read before
// the problem.
TEST_P(RecordCount, ThirtyAtMost) {
    const CountCase& c = GetParam();
    ReadResult result;
    const auto file = readInto(fileOf(test::monthlyRecords(c.records)) + c.trailer, result);
    EXPECT_EQ(result.status, c.status) << result.problem;
    EXPECT_EQ(file->radiographCount, c.count);
}

// After thirty records one further byte is enough for an overflow, even a blank, and no complete
// record is needed. After two records the same blank line begins a third record that ends too
// early, so the file is malformed instead.
INSTANTIATE_TEST_SUITE_P(
    Files, RecordCount,
    testing::Values(CountCase{"One", 1, "", ReadStatus::Complete, 1},
                    CountCase{"Thirty", 30, "", ReadStatus::Complete, 30},
                    CountCase{"ThirtyOne", 31, "", ReadStatus::Overflow, 0},
                    CountCase{"ThirtyAndBlankLine", 30, "\r\n", ReadStatus::Overflow, 0},
                    CountCase{"ThirtyAndOneByte", 30, " ", ReadStatus::Overflow, 0},
                    CountCase{"TwoAndBlankLine", 2, "\r\n", ReadStatus::Malformed, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(DataFileReader, OverflowKeepsThirtyRecordsAndTheThirtiethPatient) {
    // The vector counts from 0, so index 29 is the thirtieth record and index 30 the one that no
    // longer fits.
    auto records = test::monthlyRecords(31);
    records[29].patient = "\"Thirty\",\"T\",\"x\"";
    records[30].patient = "\"ThirtyOne\",\"T\",\"x\"";
    ReadResult result;
    const auto file = readInto(fileOf(records), result);
    ASSERT_EQ(result.status, ReadStatus::Overflow);
    EXPECT_EQ(patientLabelOf(*file), "Thirty T x");
    EXPECT_EQ(file->dateExact[30], 19970615);
    // The slot after the thirtieth stays empty: the extra record is noticed but not stored. The
    // patient is that of record 30 for the same reason.
    EXPECT_EQ(file->dateExact[31], 0);
}

// Takes a good file of two records and spoils it.
struct MalformedCase {
    const char* name;
    std::string bytes;
    // Compared as a whole, so rewording a message in the reader means changing it here too.
    std::string problem;
};

// Builds two default records and puts the text in place of one whole row of one of them. Record
// and row count from 1, and the text must come without a line end, which joinRows adds. The row
// must exist, since the index is not checked.
std::string twoRecordsWith(int record, int row, const std::string& text) {
    const RecordText r;
    std::string bytes;
    for (int n = 1; n <= 2; ++n) {
        auto rows = r.rows();
        if (n == record) rows[static_cast<std::size_t>(row - 1)] = text;
        bytes += test::joinRows(rows, "\r\n");
    }
    return bytes;
}

// The first record stays complete and the second keeps only its first rows: with 12 rows the
// reader misses row 13.
std::string twoRecordsCutAfterRow(int row) {
    const RecordText r;
    auto rows = r.rows();
    // Meant for shortening only; a number above the row count would append empty rows.
    rows.resize(static_cast<std::size_t>(row));
    return fileOf({r}) + test::joinRows(rows, "\r\n");
}

// The date goes in unquoted, in row 3 of the second record, so the messages name record 2.
std::string withDate(const std::string& date) {
    return twoRecordsWith(2, 3, "\"Date:\"," + date);
}

class MalformedFiles : public testing::TestWithParam<MalformedCase> {};

// The count must be 0 even where record 1 was good and only record 2 is spoiled: a file is taken
// whole or not at all.
TEST_P(MalformedFiles, RefusedWithTheProblem) {
    const MalformedCase& c = GetParam();
    ReadResult result;
    const auto file = readInto(c.bytes, result);
    EXPECT_EQ(result.status, ReadStatus::Malformed);
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_EQ(file->radiographCount, 0);
}

// A blank line is a row with one empty field. At the end of the file it counts as row 1 of a new
// record, so row 2 is reported missing; between records it pushes the next heading into the
// patient row, which then has 1 field. A trailing comma adds an empty field, making 7 of 6. The
// float limit is about 3.4e38, so 1e39 exceeds it, but 1000000.1 is refused too. Number texts are
// cut to 40 characters in messages.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MalformedFiles,
    testing::Values(
        MalformedCase{"Empty", "", "the file contains no records"},
        MalformedCase{"EndsBeforeWear", twoRecordsCutAfterRow(12),
                      "record 2 ends before its wear row (row 13)"},
        MalformedCase{"EndsBeforeHeadingNote", twoRecordsCutAfterRow(7),
                      "record 2 ends before its first note row (row 8)"},
        MalformedCase{"BlankLineStartsARecord", fileOf({RecordText{}}) + "\r\n",
                      "record 2 ends before its patient row (row 2)"},
        MalformedCase{"BlankLineBetweenRecords",
                      fileOf({RecordText{}}) + "\r\n" + fileOf({RecordText{}}),
                      "record 2, patient row (row 2): 1 field instead of 3"},
        MalformedCase{"TooFewFields", twoRecordsWith(2, 5, "\"found\",45.5"),
                      "record 2, head row (row 5): 2 fields instead of 3"},
        MalformedCase{"TooManyFields", twoRecordsWith(1, 6, "\"found\",1,2,3"),
                      "record 1, cup row (row 6): 4 fields instead of 3"},
        MalformedCase{"TrailingComma", twoRecordsWith(1, 10, "\"Y1\",1,\"Y2\",2,\"Y3\",3,"),
                      "record 1, y-line distance row (row 10): 7 fields instead of 6"},
        MalformedCase{"DataEndsInsideLastRow",
                      fileOf({RecordText{}}) +
                          test::joinRows(
                              [] {
                                  // Drops the wear row, so that a shorter one without a line end
                                  // can be appended. Data ending inside a row is reported by its
                                  // field count, 7 instead of 8, and not as a missing row.
                                  auto rows = RecordText{}.rows();
                                  rows.pop_back();
                                  return rows;
                              }(),
                              "\r\n") +
                          "1,2,3,\"found\",0.5,0.75,7",
                      "record 2, wear row (row 13): 7 fields instead of 8"},
        MalformedCase{"NumberBeyondSingle", twoRecordsWith(2, 6, "\"found\",1e39,2"),
                      "record 2, cup row (row 6): the number \"1e39\" is out of range"},
        MalformedCase{"NegativeBeyondSingle", twoRecordsWith(1, 13, "1,2,3,\"x\",0,-4e38,7,8"),
                      "record 1, wear row (row 13): the number \"-4e38\" is out of range"},
        // Within single precision but beyond any measurement: the analysis of such a value
        // would overflow, so the file is refused, as a coordinate, a grid distance or an angle.
        MalformedCase{"CoordinateNearSingleLimit", twoRecordsWith(2, 5, "\"found\",3e38,2"),
                      "record 2, head row (row 5): the number \"3e38\" is out of range"},
        MalformedCase{"GridDistanceNearSingleLimit",
                      twoRecordsWith(1, 10, "\"Y1\",1,\"Y2\",-3e38,\"Y3\",3"),
                      "record 1, y-line distance row (row 10): the number \"-3e38\" is out of "
                      "range"},
        MalformedCase{"AngleNearSingleLimit",
                      twoRecordsWith(2, 7, "\"Inklination\",3e38,\"Anteversion\",12"),
                      "record 2, angle row (row 7): the number \"3e38\" is out of range"},
        MalformedCase{"JustBeyondTheLargestMeasurement",
                      twoRecordsWith(1, 11, "\"X1\",1000000.1,\"X2\",2,\"X3\",3"),
                      "record 1, x-line distance row (row 11): the number \"1000000.1\" is out "
                      "of range"},
        // Control bytes of a number text are shown escaped, never sent to a terminal raw.
        MalformedCase{"ControlBytesInANumberText",
                      twoRecordsWith(2, 6, "\"found\",9e99\x1b]0;x\x07\x1b[2J,2"),
                      "record 2, cup row (row 6): the number \"9e99\\x1b]0;x\\x07\\x1b[2J\" is "
                      "out of range"},
        MalformedCase{"MonthThirteen", withDate("19981312"),
                      "record 2, date row (row 3): the date \"19981312\" has no month 1 to 12"},
        MalformedCase{"MonthZeroShortDate", withDate("9800"),
                      "record 2, date row (row 3): the date \"9800\" has no month 1 to 12"},
        MalformedCase{"DateBeyondSingle", withDate("9e99"),
                      "record 2, date row (row 3): the date \"9e99\" is out of range"},
        MalformedCase{"NegativeYear", withDate("-0010315"),
                      "record 2, date row (row 3): the date \"-0010315\" has no year 0 to 9999"},
        MalformedCase{"LongTextShortened",
                      twoRecordsWith(1, 5, "\"s\"," + std::string(50, '9') + "e99,1"),
                      "record 1, head row (row 5): the number \"" + std::string(40, '9') +
                          "...\" is out of range"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

struct LineEndCase {
    const char* file;
    ReadStatus status;
};

class LineEnds : public testing::TestWithParam<LineEndCase> {};

// The files hold their line ends as bytes on disk. With only carriage returns the reader finds no
// line end at all, so the record's rows run together and the file is refused.
TEST_P(LineEnds, CrLfAndLfAreLineEndsButCrIsNot) {
    const FileBytes bytes =
        readFileFromDisk(std::string(OSKAPLOT_TEST_DATA) + "/load/" + GetParam().file);
    // The contents are dereferenced below, so the test must stop here if the file could not be
    // read, and it shows the reason.
    ASSERT_TRUE(bytes.bytes) << bytes.error;
    ReadResult result;
    const auto file = readInto(*bytes.bytes, result);
    EXPECT_EQ(result.status, GetParam().status) << result.problem;
    // Both accepted files must give the same values, so the kind of line end leaves no trace in
    // the last field of a row.
    if (result.status == ReadStatus::Complete) {
        EXPECT_EQ(patientLabelOf(*file), "Roe Rick 05.06.1950");
        EXPECT_EQ(file->dateExact[1], 19990412);
        EXPECT_EQ(file->sideOfProsthesis, "l");
        EXPECT_FLOAT_EQ(file->wearY.raw[1], 0.75f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LineEnds,
                         testing::Values(LineEndCase{"one_record.dat", ReadStatus::Complete},
                                         LineEndCase{"one_record_lf.dat", ReadStatus::Complete},
                                         LineEndCase{"one_record_cr.dat", ReadStatus::Malformed}),
                         [](const testing::TestParamInfo<LineEndCase>& info) {
                             // The dot in a file name is not allowed in a GoogleTest case name, so
                             // the name is converted first.
                             return test::caseName(info.param.file);
                         });

TEST(DataFileReader, HostileBytesEndInARefusalOrAComplete) {
    ReadResult result;
    // A thousand zero bytes contain no line end, so they form one long first row and the patient
    // row is missing.
    readInto(std::string(1000, '\0'), result);
    EXPECT_EQ(result.problem, "record 1 ends before its patient row (row 2)");

    // The heading fills row 1, so the commas land in the patient row: 5,000,000 separators make
    // 5,000,001 fields.
    readInto("\"Radiograph\"\r\n" + std::string(5'000'000, ','), result);
    EXPECT_EQ(result.problem, "record 1, patient row (row 2): 5000001 fields instead of 3");

    // The quote is never closed, so everything up to the end of the data belongs to one field.
    readInto("\"Radiograph\"\r\n\"" + std::string(5'000'000, 'x'), result);
    EXPECT_EQ(result.problem, "record 1, patient row (row 2): 1 field instead of 3");

    // The fixed seed gives the same bytes on every run and platform, because the standard defines
    // the output of this generator.
    std::mt19937 random(7);
    std::string garbage(200'000, ' ');
    for (char& c : garbage) c = static_cast<char>(random() & 0xFF);
    readInto(garbage, result);
    // Only the status is checked, as the problem text depends on where the random bytes happen to
    // hold line ends and commas.
    EXPECT_EQ(result.status, ReadStatus::Malformed);

    // A long text by itself is no reason to refuse: the name is kept with all its 10,000
    // characters, unlike the number texts in messages, which are shortened.
    RecordText longName;
    longName.patient = "\"" + std::string(10'000, 'N') + "\",\"B\",\"C\"";
    const auto file = readInto(fileOf({longName}), result);
    EXPECT_EQ(result.status, ReadStatus::Complete);
    EXPECT_EQ(file->patientFields[0].size(), 10'000u);
}

}  // namespace
}  // namespace oskaplot
