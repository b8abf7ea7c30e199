/*
 * Checks how comma-separated text is split into fields, each reported with what ended it: a comma,
 * a line end or the end of the data. A table of short texts runs through repeated `readField`
 * calls, and three further tests cover whole lines, skipped lines and a very long line. Calls on
 * one reader move a shared position, so each result depends on the reads before it.
 */
#include "core/data/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oskaplot {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to sit in
// the namespace of `Field`, outside the unnamed one.
void PrintTo(const Field& f, std::ostream* os) {
    *os << '"' << f.text << "\" end " << static_cast<int>(f.end);
}

namespace {

struct FieldCase {
    const char* name;
    std::string data;
    std::vector<Field> fields;  // expected from successive readField calls
};

class FieldReaderFields : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaderFields, ReadsFieldsWithTheirEnds) {
    const FieldCase& c = GetParam();
    FieldReader reader(c.data);
    std::vector<Field> read;
    // Reads as many fields as the row expects; `atEnd` then proves that nothing is left over. For
    // "a\nb\n" that is two fields, with no empty third after the final line end.
    for (std::size_t k = 0; k < c.fields.size(); ++k) read.push_back(reader.readField());
    EXPECT_EQ(read, c.fields);
    EXPECT_TRUE(reader.atEnd());
}

using E = FieldEnd;
// The NUL row gives the lengths 5 and 3 because a string built from the bare literal would stop at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Rules, FieldReaderFields,
    testing::Values(
        FieldCase{
            "CommaAndCrLf", "a,b\r\nc", {{"a", E::Comma}, {"b", E::LineEnd}, {"c", E::EndOfData}}},
        FieldCase{"LoneLf", "a\nb\n", {{"a", E::LineEnd}, {"b", E::LineEnd}}},
        FieldCase{"LoneCrIsText", "a\rb,c", {{"a\rb", E::Comma}, {"c", E::EndOfData}}},
        FieldCase{"CrBeforeCrLf", "a\r\r\n", {{"a\r", E::LineEnd}}},
        FieldCase{"LeadingBlanksSkipped", "  a ,  b", {{"a ", E::Comma}, {"b", E::EndOfData}}},
        FieldCase{"QuotedKeepsCommas", "\"x, y\",2", {{"x, y", E::Comma}, {"2", E::EndOfData}}},
        FieldCase{"QuotedKeepsBlanks", " \"nodata \"\r\n", {{"nodata ", E::LineEnd}}},
        FieldCase{
            "AfterClosingQuoteDropped", "\"ab\"cd,e", {{"ab", E::Comma}, {"e", E::EndOfData}}},
        FieldCase{"QuotedSpansLineEnd", "\"a\r\nb\"\r\n", {{"a\r\nb", E::LineEnd}}},
        FieldCase{"UnclosedQuoteTakesRest", "\"ab,\r\ncd", {{"ab,\r\ncd", E::EndOfData}}},
        FieldCase{"EmptyFields", ",,\r\n", {{"", E::Comma}, {"", E::Comma}, {"", E::LineEnd}}},
        FieldCase{"EmptyLine", "\r\nx", {{"", E::LineEnd}, {"x", E::EndOfData}}},
        FieldCase{"NulBytesAreText",
                  std::string("a\0b,c", 5),
                  {{std::string("a\0b", 3), E::Comma}, {"c", E::EndOfData}}},
        FieldCase{"EmptyData", "", {{"", E::EndOfData}}}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(FieldReader, WholeLineDropsItsLineEndOnly) {
    FieldReader reader("a,\"b\"\r\nlast");
    EXPECT_EQ(reader.readLine(), (Field{"a,\"b\"", FieldEnd::LineEnd}));
    EXPECT_EQ(reader.readLine(), (Field{"last", FieldEnd::EndOfData}));
    EXPECT_TRUE(reader.atEnd());
    // Reading on past the end is allowed and gives an empty text.
    EXPECT_EQ(reader.readLine(), (Field{"", FieldEnd::EndOfData}));
}

TEST(FieldReader, SkipRestOfLineCountsFieldsAndStopsAtTheLineEnd) {
    FieldReader reader("a,\"b,c\",d\r\nnext");
    // The quoted comma does not separate, so the three fields are a, "b,c" and d.
    EXPECT_EQ(reader.skipRestOfLine(), 3u);
    EXPECT_EQ(reader.readField(), (Field{"next", FieldEnd::EndOfData}));
}

TEST(FieldReader, LongLineOfCommasEndsAtTheData) {
    const std::string commas(5'000'000, ',');
    FieldReader reader(commas);
    // n commas separate n + 1 fields, the last one empty: 5,000,001 here.
    EXPECT_EQ(reader.skipRestOfLine(), commas.size() + 1);
    EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace oskaplot
