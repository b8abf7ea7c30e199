/*
 * Reads the bytes of a data file into the numbered slots of a LoadedFile, one record of 13 rows
 * per radiograph. readDataFile calls the record reader until the text ends; rows with fields in
 * use are split, checked and copied into the slot of the current record. The rows have to be taken
 * in file order, because each is read from where the last one ended. Reading stops at the first
 * fault, and the radiograph count is set only after the last record, so a refused file may leave
 * slots partly filled.
 */
#include "core/data/data_file_reader.h"

#include <array>
#include <cmath>
#include <string>

#include "core/data/field_reader.h"
#include "core/data/numbers.h"
#include "core/data/outside_text.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

// The 13 rows of a record, 1-based; 0 fields means a whole line whose text is not used.
struct RowSpec {
    const char* name;
    int fields;
};
enum Row {
    kHeading = 1,
    kPatient,
    kDate,
    kSide,
    kHead,
    kCup,
    kAngle,
    kNote1,
    kNote2,
    kYLines,
    kXLines,
    kWearNote,
    kWear,
    kRowCount = kWear
};
// Indexed by Row, so its order has to follow the enumeration; slot 0 is a filler.
constexpr std::array<RowSpec, kRowCount + 1> kRows = {{{"", 0},
                                                       {"heading", 0},
                                                       {"patient", 3},
                                                       {"date", 2},
                                                       {"side", 2},
                                                       {"head", 3},
                                                       {"cup", 3},
                                                       {"angle", 4},
                                                       {"first note", 0},
                                                       {"second note", 0},
                                                       {"y-line distance", 6},
                                                       {"x-line distance", 6},
                                                       {"wear note", 0},
                                                       {"wear", 8}}};

// f_ holds this many, so a row with more fields would write past it.
constexpr std::size_t kMaxFields = 8;  // the wear row's

constexpr std::size_t kShownTextLimit = 40;

// Millimetres or degrees: far beyond any radiograph, and small enough that every rate, sum and
// total the analysis forms from such values stays within single precision.
constexpr double kLargestMeasurement = 1e6;

// A file text quoted in a message: shortened and converted for display.
std::string shown(std::string_view text) {
    // The limit counts bytes before conversion. Windows-1252 has one byte per character, so the
    // cut cannot split one. A text of 45 bytes shows its first 40 and three dots.
    const bool shortened = text.size() > kShownTextLimit;
    std::string out = "\"";
    out += escapedForLine(windows1252ToUtf8(text.substr(0, kShownTextLimit)));
    return out + (shortened ? "...\"" : "\"");
}

std::string fieldCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " field" : " fields");
}

// The bytes and the file belong to the caller and must outlive the reader, which keeps views and a
// reference. read is called for one record after another, and problem has a text once it returns
// false.
class RecordReader {
public:
    RecordReader(std::string_view bytes, LoadedFile& file) : fields_(bytes), file_(file) {}

    bool atEnd() const { return fields_.atEnd(); }
    const std::string& problem() const { return problem_; }

    // Reads record n into slot n; false with the problem when the record is not sound.
    bool read(int n) {
        n_ = n;
        // The chain stops at the first row that fails, so problem_ names that one. The gaps come
        // last, when all five status texts are known; the comma turns the void call into true.
        return row(kHeading) && readPatient() && readDate() && readSide() && readPositions() &&
               readAngles() && row(kNote1) && row(kNote2) && readDistances() && row(kWearNote) &&
               readWear() && (applyGaps(), true);
    }

private:
    void fail(int r, const std::string& what) {
        problem_ = "record " + std::to_string(n_) + ", " + kRows[r].name + " row (row " +
                   std::to_string(r) + "): " + what;
    }

    // Reads row r into f_; checks that the row exists and has exactly its number of fields.
    bool row(int r) {
        if (fields_.atEnd()) {
            problem_ = "record " + std::to_string(n_) + " ends before its " + kRows[r].name +
                       " row (row " + std::to_string(r) + ")";
            return false;
        }
        if (kRows[r].fields == 0) {
            fields_.viewLine();
            return true;
        }
        const auto wanted = static_cast<std::size_t>(kRows[r].fields);
        for (std::size_t k = 1; k <= wanted; ++k) {
            const FieldView field = fields_.viewField();
            f_[k - 1] = field.text;
            // A line that ends early has too few fields: a single one in the date row gives "1
            // field instead of 2".
            if (k < wanted && field.end != FieldEnd::Comma) {
                fail(r, fieldCount(k) + " instead of " + std::to_string(wanted));
                return false;
            }
            // The last field must not end in a comma. For a cup row of five fields, the three read
            // plus the two skipped give "5 fields instead of 3".
            if (k == wanted && field.end == FieldEnd::Comma) {
                fail(r, fieldCount(wanted + fields_.skipRestOfLine()) + " instead of " +
                            std::to_string(wanted));
                return false;
            }
        }
        return true;
    }

    // Field k (1-based) of the current row as a single; refuses values beyond the range of a
    // measurement, for which the analysis stays finite.
    bool number(int r, std::size_t k, float& out) {
        const double value = numericValue(f_[k - 1]);
        // The negated test also refuses a NaN, which fails every such comparison.
        if (!(std::fabs(value) <= kLargestMeasurement)) {
            fail(r, "the number " + shown(f_[k - 1]) + " is out of range");
            return false;
        }
        out = toSingle(value);
        return true;
    }

    bool readPatient() {
        if (!row(kPatient)) return false;
        // Each record overwrites these, so the file ends up with the patient of its last record;
        // the side is kept the same way.
        for (std::size_t k = 0; k < file_.patientFields.size(); ++k) file_.patientFields[k] = f_[k];
        return true;
    }

    bool readDate() {
        if (!row(kDate)) return false;
        const DateParts date = splitDate(f_[1]);
        if (!fitsSingle(date.number)) {
            fail(kDate, "the date " + shown(f_[1]) + " is out of range");
            return false;
        }
        // Rounding serves the test alone: a month of 0.5 becomes 0 and is refused, while an
        // accepted one is stored unrounded.
        const double month = roundHalfEven(date.month);
        if (month < 1 || month > 12) {
            fail(kDate, "the date " + shown(f_[1]) + " has no month 1 to 12");
            return false;
        }
        // Four characters hold years up to 9999 unless they are an exponent such as 9e30.
        if (date.year < 0 || date.year > 9999) {
            fail(kDate, "the date " + shown(f_[1]) + " has no year 0 to 9999");
            return false;
        }
        file_.dateExact[n_] = date.exact;
        file_.dateYear[n_] = toSingle(date.year);
        file_.dateMonth[n_] = toSingle(date.month);
        file_.dateDay[n_] = toSingle(date.day);
        return true;
    }

    bool readSide() {
        if (!row(kSide)) return false;
        file_.sideOfProsthesis = f_[1];
        return true;
    }

    bool readPositions() {
        if (!row(kHead)) return false;
        // Kept apart because the next row overwrites f_, and applyGaps needs it at the end.
        headStatus_ = f_[0];
        // The row gives y before x, as does the cup row; the wear row has x first.
        if (!number(kHead, 2, file_.headY.raw[n_]) || !number(kHead, 3, file_.headX.raw[n_])) {
            return false;
        }
        if (!row(kCup)) return false;
        cupStatus_ = f_[0];
        return number(kCup, 2, file_.cupY.raw[n_]) && number(kCup, 3, file_.cupX.raw[n_]);
    }

    bool readAngles() {
        if (!row(kAngle)) return false;
        inclinationStatus_ = f_[0];
        anteversionStatus_ = f_[2];
        return number(kAngle, 2, file_.inclination.raw[n_]) &&
               number(kAngle, 4, file_.anteversion.raw[n_]);
    }

    // The three distances of a row are its fields 2, 4 and 6.
    bool readDistanceRow(int r, std::array<RadiographArray<float>, 3>& distances) {
        if (!row(r)) return false;
        for (std::size_t line = 0; line < distances.size(); ++line)
            if (!number(r, 2 * line + 2, distances[line][n_])) return false;
        return true;
    }

    bool readDistances() {
        return readDistanceRow(kYLines, file_.yLineDistances) &&
               readDistanceRow(kXLines, file_.xLineDistances);
    }

    bool readWear() {
        if (!row(kWear)) return false;
        wearStatus_ = f_[3];
        return number(kWear, 5, file_.wearX.raw[n_]) && number(kWear, 6, file_.wearY.raw[n_]);
    }

    void applyGaps() {
        // One status covers both axes of the head, the cup and the wear, while each angle has its
        // own. Writing 0 as well as 1 settles the flag whatever the slot held.
        const auto flag = [](bool missing) { return static_cast<int16_t>(missing ? 1 : 0); };
        file_.headX.missing[n_] = file_.headY.missing[n_] = flag(headStatusMissing(headStatus_));
        file_.cupX.missing[n_] = file_.cupY.missing[n_] = flag(cupStatusMissing(cupStatus_));
        file_.wearX.missing[n_] = file_.wearY.missing[n_] = flag(wearStatusMissing(wearStatus_));
        file_.inclination.missing[n_] = flag(inclinationStatusMissing(inclinationStatus_));
        file_.anteversion.missing[n_] = flag(anteversionStatusMissing(anteversionStatus_));
    }

    FieldReader fields_;
    LoadedFile& file_;
    int n_ = 0;
    // The fields of the current row and the status texts, pointing into the file's bytes.
    std::array<std::string_view, kMaxFields> f_{};
    std::string_view headStatus_, cupStatus_, wearStatus_, inclinationStatus_, anteversionStatus_;
    std::string problem_;
};

// Characters from..from+count-1 (0-based) of a text, as many as exist.
std::string_view part(std::string_view text, std::size_t from, std::size_t count) {
    // substr throws for a start beyond the end, so a short date yields empty parts instead.
    return from >= text.size() ? std::string_view() : text.substr(from, count);
}

}  // namespace

// The match is exact, including case and punctuation; any other text counts as a present value.
// This holds for the four tests below as well.
bool headStatusMissing(std::string_view status) {
    return status == "PCA-Gelenkskontur fehlt - keine Gelenkswerte!" || status == "nodata";
}

bool cupStatusMissing(std::string_view status) {
    return status == "RM-Kontrastring fehlt - keine Pfannenwerte!" || status == "nodata";
}

bool wearStatusMissing(std::string_view status) {
    return status == "nodata" || status == "quer";
}

bool inclinationStatusMissing(std::string_view status) {
    return status == "Drehwinkel-Pfanne nicht ermittelbar!" || status == "nodata";
}

bool anteversionStatusMissing(std::string_view status) {
    return status == "Kippwinkel-Pfanne nicht ermittelbar!" ||
           status == "Kippwinkel-PCA-Pfanne nicht ermittelbar!" || status == "nodata";
}

// Six characters are taken as a year of the 1900s: "950314" becomes "19950314", giving year 1995,
// month 3 and day 14. A text of another length is split as it stands.
DateParts splitDate(std::string_view text) {
    char widened[8] = {'1', '9'};
    std::string_view full = text;
    if (text.size() == 6) {
        text.copy(widened + 2, 6);
        full = std::string_view(widened, sizeof widened);
    }
    DateParts date;
    date.number = numericValue(full);
    // A 32-bit integer holds an eight-digit date to the day, where a single may not: 19950315
    // would become 19950316.
    date.exact = roundToInt32(date.number);
    date.year = numericValue(part(full, 0, 4));
    date.month = numericValue(part(full, 4, 2));
    date.day = numericValue(part(full, 6, 2));
    return date;
}

// An empty field still leaves its blank in the label.
std::string patientLabelOf(const LoadedFile& file) {
    const auto& fields = file.patientFields;
    return fields[0] + " " + fields[1] + " " + fields[2];
}

ReadResult readDataFile(LoadedFile& file, std::string_view bytes) {
    RecordReader reader(bytes, file);
    int count = 0;
    while (!reader.atEnd()) {
        ++count;
        // Checked before the read, so a record too many never reaches the arrays.
        if (count > kMaxRadiographs) return {ReadStatus::Overflow, {}};
        if (!reader.read(count)) return {ReadStatus::Malformed, reader.problem()};
    }
    if (count == 0) return {ReadStatus::Malformed, "the file contains no records"};
    file.radiographCount = static_cast<int16_t>(count);
    return {ReadStatus::Complete, {}};
}

}  // namespace oskaplot
