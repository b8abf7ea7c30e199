#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/print_form.h"
#include "core/data/text_encoding.h"
#include "core/summary/cohort_summary.h"

namespace oskaplot {

namespace {

// A text a spreadsheet would run as a formula (=, +, - or @ first, or a tab or CR before one).
bool looksLikeFormula(const std::string& bytes) {
    return !bytes.empty() && std::string_view("=+-@\t\r").find(bytes.front()) != std::string::npos;
}

// A text cell; quoted like CSV where it holds the separator, a quote or a line end, so a
// patient name can never shift the columns. A text that would be a formula gets a leading
// apostrophe, which spreadsheets take as "this is text".
std::string textCell(const std::string& text) {
    const std::string bytes = looksLikeFormula(text) ? "'" + text : text;
    if (bytes.find_first_of(";\"\r\n") == std::string::npos && !looksLikeFormula(text))
        return bytes;
    std::string quoted = "\"";
    for (const char c : bytes) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A value that is not finite cannot come from a file the reader accepts; were one to arise, its
// cell stays empty as an undetermined one, never "inf" or "nan" for a spreadsheet to misread.
std::string numberCell(const std::optional<float>& value, char separator) {
    return value && std::isfinite(*value) ? printForm(*value, separator) : std::string();
}

std::string flagCell(const std::optional<bool>& flag) {
    return flag ? printForm(static_cast<int16_t>(*flag ? 1 : 0)) : std::string();
}

std::string intCell(int value) {
    return printForm(static_cast<int16_t>(value));
}

void appendMigrationTitles(std::vector<std::string>& titles, const std::string& body,
                           const std::vector<int>& followUpMonths) {
    for (const int months : followUpMonths) {
        const std::string at =
            std::string(" ").append(std::to_string(months)).append(" months [mm]");
        titles.push_back(body + "-x" + at);
        titles.push_back(body + "-y" + at);
        titles.push_back(body + " total" + at);
    }
}

std::vector<std::string> titles(const SummaryThresholds& t, char separator,
                                const std::vector<int>& followUpMonths) {
    const auto number = [separator](float v) { return singleText(v, separator); };
    std::vector<std::string> result = {"file",
                                       "patient",
                                       "side",
                                       "radiographs",
                                       "observation [months]",
                                       "X-comparable radiographs",
                                       "Y-comparable radiographs"};
    appendMigrationTitles(result, "head", followUpMonths);
    appendMigrationTitles(result, "cup", followUpMonths);
    result.push_back("wear rate [mm/year]");
    result.push_back("cup total 24 months >= " + number(t.cupTranslation24Months) + " mm");
    result.push_back("wear rate >= " + number(t.wearRate) + " mm/year");
    result.push_back("inclination outside " + number(t.inclinationMin) + "-" +
                     number(t.inclinationMax) + " deg");
    result.push_back("anteversion outside " + number(t.anteversionMin) + "-" +
                     number(t.anteversionMax) + " deg");
    result.push_back("message");
    return result;
}

void appendMigrationCells(std::vector<std::string>& cells,
                          const std::vector<FollowUpMigration>& body, char separator) {
    for (const FollowUpMigration& m : body) {
        cells.push_back(numberCell(m.x, separator));
        cells.push_back(numberCell(m.y, separator));
        cells.push_back(numberCell(m.total, separator));
    }
}

std::vector<std::string> cells(const HipSummary& hip, std::size_t columnCount, char separator) {
    std::vector<std::string> result = {textCell(hip.fileName)};
    if (hip.refused) {
        result.resize(columnCount - 1);
        result.push_back(textCell(hip.message));
        return result;
    }
    result.push_back(textCell(windows1252ToUtf8(hip.patientLabel)));
    result.push_back(textCell(windows1252ToUtf8(hip.side)));
    result.push_back(intCell(hip.radiographs));
    result.push_back(intCell(hip.observationMonths));
    result.push_back(intCell(hip.xComparable));
    result.push_back(intCell(hip.yComparable));
    appendMigrationCells(result, hip.head, separator);
    appendMigrationCells(result, hip.cup, separator);
    result.push_back(numberCell(hip.wearRate, separator));
    result.push_back(flagCell(hip.cupTranslationFlag));
    result.push_back(flagCell(hip.wearRateFlag));
    result.push_back(flagCell(hip.inclinationFlag));
    result.push_back(flagCell(hip.anteversionFlag));
    result.emplace_back();  // no message
    return result;
}

std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? ";" : "") + fields[i];
    return line + "\r\n";
}

}  // namespace

std::string summaryText(const std::vector<HipSummary>& hips, const SummaryThresholds& thresholds,
                        char decimalSeparator, const std::vector<int>& followUpMonths) {
    const std::vector<std::string> header = titles(thresholds, decimalSeparator, followUpMonths);
    // UTF-8 with a byte-order mark: spreadsheets then read the names' accents right.
    std::string text = "\xEF\xBB\xBF" + joined(header);
    for (const HipSummary& hip : hips) text += joined(cells(hip, header.size(), decimalSeparator));
    return text;
}

}  // namespace oskaplot
