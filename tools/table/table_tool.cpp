#include "tools/table/table_tool.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <set>
#include <tuple>
#include <utility>

#include "core/data/data_paths.h"
#include "core/data/load.h"
#include "core/data/numbers.h"
#include "core/data/settings.h"
#include "core/data/settings_rules.h"
#include "core/data/text_encoding.h"
#include "core/jobs/ordered_jobs.h"
#include "core/output/atomic_file.h"
#include "core/output/output_place.h"
#include "core/table/table_file.h"
#include "tools/table/command_line.h"
#include "tools/table/decimal_separator.h"

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "oskaplot-table";

constexpr const char* kDescription =
    "Writes the table file (.tab) of each data file (.dat): the data file is loaded, every\n"
    "parameter is analysed with the settings below, and the table is written beside the data\n"
    "file (or into --output-dir) exactly as the table window's \"WRITE FILE ( *.TAB)\" writes\n"
    "it, with the decimal separator of the regional settings (LC_ALL, LC_NUMERIC, LANG).\n"
    "Files are processed in parallel; an existing table file is replaced only by a complete\n"
    "new one. No output ever replaces a data file of the run (also through a link), a file\n"
    "named *.dat, anything that is not a regular file, or another output of the run.\n"
    "\n"
    "Output: one line per written table file (its path) on standard output; a file that is\n"
    "refused or cannot be written gets a line naming it and the reason on standard error, and\n"
    "the other files are still processed. Lines follow the order of the arguments.\n"
    "SIGTERM or SIGINT: no new file is begun, the files in flight are finished and reported.\n"
    "\n"
    "With --summary, no table files are written: instead one semicolon-separated file holds a\n"
    "row per data file with its follow-up values: head and cup migration (x, y and total\n"
    "translation, relative to the first radiograph, interpolated in time) at the follow-ups\n"
    "(by default 6, 12, 24 and 60 months), the wear rate (least-squares slope of the wear\n"
    "magnitude after the first three months), the numbers of comparable radiographs and four\n"
    "threshold flags (1 = crossed, 0 = not, empty = not determinable). A refused file gets\n"
    "its message instead of values.\n"
    "\n"
    "A summary text cell that begins with =, +, - or @ gets a leading apostrophe, so that a\n"
    "spreadsheet does not run it as a formula.\n"
    "\n"
    "With --report, no table files are written: instead one PDF (A4) holds the study report:\n"
    "the files, groups and settings; per group and follow-up n, mean, SD, 95 % confidence\n"
    "interval (Student t), median and range of each migration and of the wear; the wear rate;\n"
    "the flags; each group's difference from the first (Welch's t-test); and one figure per\n"
    "measure. With --figures DIR as well, every figure of the report also goes into DIR as SVG.\n"
    "\n"
    "With --figures alone, no table files are written: instead every picture of every view (the\n"
    "graphs, the path plot, the comparability plots, the printed table) of each data file is\n"
    "written into DIR as an SVG figure, named after the data file, the view and the picture\n"
    "(P1-graphics-x-migration.svg), drawn as the window draws it at its design size; one\n"
    "line per written figure on standard output.\n"
    "\n"
    "Exit status: 0 every table file (or the summary, or every figure) written and every\n"
    "file loaded, 1 at least one not written or refused, or standard output not writable,\n"
    "2 wrong usage (also a summary that would replace a data file), 130/143 stopped by\n"
    "SIGINT/SIGTERM.";

constexpr const char* kDefaultFollowUps = "6,12,24,60";

// The defaults are the main window's start settings.
constexpr Settings kStart;

std::string defaultMark(bool isDefault) {
    return isDefault ? " (default)" : "";
}

// The options in the order of the help.
std::vector<CommandLineOption> optionList() {
    const std::string compLimitDefault = std::to_string(kStart.compLimitMm);
    const std::string timeLimitDefault = timeLimitText(kStart.timeLimitDays);
    return {
        {{"h", "help"}, "Displays help on commandline options.", {}, {}},
        {{"help-all"}, "Displays help including Qt specific options.", {}, {}},
        {{"comp-limit"},
         "Comp limit in mm: 1, 2, 3 or 4 (default " + compLimitDefault +
             "). Grid distances must differ by less than this.",
         "MM",
         compLimitDefault},
        {{"time-limit"},
         "Time limit in months, a number of 0 or more (default " + timeLimitDefault + ").",
         "MONTHS",
         timeLimitDefault},
        {{"dual-comp"},
         "ON" + defaultMark(kStart.dualComp) +
             ": judge every parameter by all six grid distances; OFF" +
             defaultMark(!kStart.dualComp) +
             ": X parameters by the y-lines, Y parameters by the x-lines.",
         "ON|OFF",
         switchText(kStart.dualComp)},
        {{"output-dir"},
         "Write the table files into DIR instead of beside the data files.",
         "DIR",
         {}},
        {{"summary"},
         "Write the cohort summary of all data files to FILE (a .csv) instead of table files.",
         "FILE",
         {}},
        {{"follow-ups"},
         "The summary's follow-ups in months since the first radiograph: whole numbers "
         "above 0, strictly increasing, separated by commas (default " +
             std::string(kDefaultFollowUps) + ").",
         "MONTHS",
         kDefaultFollowUps},
        {{"report"},
         "Write the study report of all data files to FILE (a .pdf) instead of table files.",
         "FILE",
         {}},
        {{"group-by"},
         "The report's groups: directory (default), the name of the directory that holds each "
         "data file; none, one group of all files.",
         "directory|none",
         "directory"},
        {{"figures"},
         "Write every view's pictures of each data file as SVG figures into DIR instead of "
         "table files.",
         "DIR",
         {}},
        {{"cup-translation-limit"},
         "Flag a total cup translation at 24 months of MM or more (default 1; over 1 mm within "
         "two years predicted loosening, Bone Joint J 2017;99-B:465).",
         "MM",
         "1"},
        {{"wear-rate-limit"},
         "Flag a wear rate of RATE mm/year or more (default 0.2; Kobayashi, JBJS Am "
         "1997;79:1618).",
         "RATE",
         "0.2"},
        {{"inclination-zone"},
         "Flag a first-radiograph cup inclination outside MIN:MAX degrees (default 30:50, "
         "Lewinnek's safe zone).",
         "MIN:MAX",
         "30:50"},
        {{"anteversion-zone"},
         "Flag a first-radiograph cup anteversion outside MIN:MAX degrees (default 5:25, "
         "Lewinnek's safe zone).",
         "MIN:MAX",
         "5:25"},
    };
}

std::optional<int> compLimitFrom(const std::string& text) {
    for (int mm = 1; mm <= 4; ++mm)
        if (text == std::to_string(mm)) return mm;
    return std::nullopt;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number in plain digits: [sign] (digits [. [digits]] | . digits) [e [sign] digits],
// the whole text (a final line feed aside, as the pattern it replaces allowed).
bool isPlainNumber(std::string_view text, bool minusAllowed) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        return at - start;
    };
    if (at < text.size() && (text[at] == '+' || (minusAllowed && text[at] == '-'))) ++at;
    if (digits() > 0) {
        if (at < text.size() && text[at] == '.') {
            ++at;
            digits();
        }
    } else if (at < text.size() && text[at] == '.') {
        ++at;
        if (digits() == 0) return false;
    } else {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (digits() == 0) return false;
    }
    return at == text.size();
}

// The whole text must be a non-negative number; it is then read as the settings panel reads it.
bool isTimeLimit(const std::string& text) {
    return isPlainNumber(text, false) && fitsSingle(numericValue(text));
}

std::optional<float> thresholdFrom(const std::string& text) {
    if (!isPlainNumber(text, true) || !fitsSingle(numericValue(text))) return std::nullopt;
    return toSingle(numericValue(text));
}

// "MIN:MAX" with MIN not above MAX.
std::optional<std::pair<float, float>> zoneFrom(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
        return std::nullopt;
    const auto min = thresholdFrom(text.substr(0, colon)),
               max = thresholdFrom(text.substr(colon + 1));
    if (!min || !max || *min > *max) return std::nullopt;
    return std::pair{*min, *max};
}

// Comma-separated whole months, each above 0 and above the one before; at least one.
std::optional<std::vector<int>> followUpsFrom(const std::string& text) {
    std::vector<int> months;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item = std::string_view(text).substr(at, comma - at);
        int value = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || !isDigit(item.front()) || error != std::errc() ||
            end != item.data() + item.size() || value <= 0 ||
            (!months.empty() && value <= months.back()))
            return std::nullopt;
        months.push_back(value);
        if (comma == text.size()) return months;
        at = comma + 1;
    }
}

TableToolArguments usageError(const std::string& what) {
    TableToolArguments result;
    result.text = displayPath(what) + "\nTry '" + kProgram + " --help' for more information.";
    return result;
}

}  // namespace

TableToolArguments parseTableToolArguments(const std::vector<std::string>& arguments) {
    CommandLine parser(kDescription, optionList(), "FILE.dat", "Data files.", "FILE.dat...");
    const std::vector<std::string> afterProgram(
        arguments.empty() ? arguments.begin() : arguments.begin() + 1, arguments.end());
    if (!parser.parse(afterProgram)) return usageError(parser.errorText());
    if (parser.isSet("help"))
        return {TableToolArguments::Outcome::Help,
                {},
                parser.helpText(arguments.empty() ? kProgram : arguments.front())};

    TableToolArguments result;
    TableToolSettings& settings = result.settings;
    const std::optional<int> compLimit = compLimitFrom(parser.value("comp-limit"));
    if (!compLimit) return usageError("The comp limit must be 1, 2, 3 or 4.");
    settings.programSettings.compLimitMm = *compLimit;
    if (!isTimeLimit(parser.value("time-limit")))
        return usageError("The time limit must be a number of months, 0 or more.");
    settings.programSettings.timeLimitDays = timeLimitDaysFromText(parser.value("time-limit"));
    const std::string dualComp = parser.value("dual-comp");
    if (dualComp != switchText(true) && dualComp != switchText(false))
        return usageError("Dual comp must be ON or OFF.");
    settings.programSettings.dualComp = dualComp == switchText(true);
    if (parser.isSet("output-dir")) {
        settings.outputDirectory = parser.value("output-dir");
        if (settings.outputDirectory->empty()) return usageError("The output directory is empty.");
    }
    if (parser.isSet("summary")) {
        if (settings.outputDirectory)
            return usageError("--output-dir is for table files; --summary names its own file.");
        settings.summaryFile = parser.value("summary");
        if (settings.summaryFile->empty()) return usageError("The summary file name is empty.");
    }
    const auto followUps = followUpsFrom(parser.value("follow-ups"));
    if (!followUps)
        return usageError(
            "The follow-ups must be whole months above 0, strictly increasing, separated by "
            "commas, such as " +
            std::string(kDefaultFollowUps) + ".");
    settings.followUpMonths = *followUps;
    if (parser.isSet("report")) {
        if (settings.outputDirectory || settings.summaryFile)
            return usageError(
                "--report names its own file; it writes neither table files nor a summary.");
        settings.reportFile = parser.value("report");
        if (settings.reportFile->empty()) return usageError("The report file name is empty.");
    }
    const std::string groupBy = parser.value("group-by");
    if (groupBy != "directory" && groupBy != "none")
        return usageError("The grouping must be directory or none.");
    settings.groupBy = groupBy == "none" ? GroupBy::None : GroupBy::Directory;
    if (parser.isSet("group-by") && !settings.reportFile)
        return usageError("--group-by is for the report (--report).");
    if (parser.isSet("figures")) {
        if (settings.outputDirectory || settings.summaryFile)
            return usageError(
                "--figures names its own directory; it writes neither table files "
                "nor a summary.");
        settings.figuresDirectory = parser.value("figures");
        if (settings.figuresDirectory->empty())
            return usageError("The figures directory is empty.");
    }
    const auto cupLimit = thresholdFrom(parser.value("cup-translation-limit"));
    const auto wearLimit = thresholdFrom(parser.value("wear-rate-limit"));
    if (!cupLimit || !wearLimit) return usageError("A flag threshold must be a number.");
    settings.thresholds.cupTranslation24Months = *cupLimit;
    settings.thresholds.wearRate = *wearLimit;
    const auto inclination = zoneFrom(parser.value("inclination-zone"));
    const auto anteversion = zoneFrom(parser.value("anteversion-zone"));
    if (!inclination || !anteversion)
        return usageError("An angle zone must be MIN:MAX with MIN not above MAX.");
    std::tie(settings.thresholds.inclinationMin, settings.thresholds.inclinationMax) = *inclination;
    std::tie(settings.thresholds.anteversionMin, settings.thresholds.anteversionMax) = *anteversion;
    settings.dataFiles = parser.positionalArguments();
    if (settings.dataFiles.empty()) return usageError("No data file given.");
    result.outcome = TableToolArguments::Outcome::Run;
    return result;
}

namespace {

// Where the table file of a data file goes: beside it as the load names it, or into the output
// directory under the same name.
fs::path tableFileTarget(const std::string& dataFile, const TableToolSettings& settings) {
    const fs::path path(dataFile);
    const fs::path beside =
        tableFilePath(dataFilePath(path.parent_path().string(), path.filename().string()));
    if (!settings.outputDirectory) return beside;
    return fs::path(*settings.outputDirectory) / beside.filename();
}

// A path in a message: decoded for the reader, whatever bytes it holds.
std::string shown(const std::string& path) {
    return displayPath(path);
}

std::string shownMessage(std::string message, const std::string& path) {
    return displayedMessage(std::move(message), path);
}

const char* signalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

// A dead earlier run may have left scratch files where this one writes; they go first.
void removeAbandonedScratchFilesIn(const std::vector<fs::path>& outputs) {
    std::set<fs::path> directories;
    for (const fs::path& output : outputs) directories.insert(output.parent_path());
    for (const fs::path& directory : directories) removeAbandonedScratchFiles(directory);
}

}  // namespace

bool needsQtSibling(const TableToolSettings& settings) {
    return settings.figuresDirectory.has_value() || settings.reportFile.has_value();
}

// The writer's message names the path by its bytes.
std::string displayedMessage(std::string message, const std::string& path) {
    const std::size_t at = message.find(path);
    if (at != std::string::npos && !path.empty())
        message.replace(at, path.size(), displayPath(path));
    return message;
}

TableFileJob writeAnalysedTableFile(AnalysedFile& file, const std::string& target,
                                    const ReplaceTarget& examinedTarget, char decimalSeparator) {
    const FileWriteResult written =
        writeTableFile(file.data, decimalSeparator, target, examinedTarget);
    if (!written.ok) return {false, target, shownMessage(written.message, target)};
    return {true, target, {}};
}

namespace {

// Where a file's table file goes and what is there now, or why it may not go there.
struct TableFilePlace {
    std::string target;
    ReplaceTarget examined;
    std::optional<std::string> refusal;
};

// The places of all table files. Every target is examined before any is written (on all threads:
// the look-ups of names a directory does not hold yet take long and run side by side); then the
// places are decided in the order of the list, so that the first file of the list keeps a place
// that two would take. The workers load and analyse their files meanwhile; each waits only for
// its own place before it writes.
class TableFilePlaces {
public:
    explicit TableFilePlaces(const TableToolSettings& settings) : outputs_(settings.dataFiles) {
        places_.reserve(settings.dataFiles.size());
        for (const std::string& dataFile : settings.dataFiles)
            places_.push_back({tableFileTarget(dataFile, settings).string(), {}, {}});
    }

    std::vector<fs::path> targets() const {
        std::vector<fs::path> targets;
        targets.reserve(places_.size());
        for (const TableFilePlace& place : places_) targets.emplace_back(place.target);
        return targets;
    }

    void examineAll() {
        runJobsInParallel(places_.size(), [this](std::size_t i) {
            places_[i].examined = examineReplaceTarget(places_[i].target);
        });
    }

    // Workers wait for these decisions: a failure here must end the run, not leave them waiting.
    void decideAll() noexcept {
        for (std::size_t i = 0; i < places_.size(); ++i) {
            decide(i);
            decided_.store(i + 1, std::memory_order_release);
            decided_.notify_all();
        }
    }

    const TableFilePlace& decided(std::size_t i) const {
        for (std::size_t known; (known = decided_.load(std::memory_order_acquire)) <= i;)
            decided_.wait(known, std::memory_order_acquire);
        return places_[i];
    }

private:
    void decide(std::size_t i) {
        TableFilePlace& place = places_[i];
        OutputVerdict verdict =
            outputs_.claim(outputs_.dataFileOwner(i), std::move(place.examined));
        if (verdict.kind == OutputVerdict::Kind::Taken)
            place.refusal = "its table file would replace that of " + shown(verdict.other);
        else if (!verdict.allowed())
            place.refusal = "Cannot write " + shown(place.target) + ": " +
                            shownMessage(verdict.reason, verdict.other);
        place.examined = std::move(verdict.target);
    }

    OutputPlaces outputs_;
    std::vector<TableFilePlace> places_;
    std::atomic<std::size_t> decided_{0};
};

}  // namespace

int runTableFileJobs(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                     std::ostream& err, const StopRequest& stop) {
    TableFilePlaces places(settings);
    removeAbandonedScratchFilesIn(places.targets());
    places.examineAll();
    int status = 0;
    std::size_t notBegun = 0;
    runOrderedJobs<std::optional<TableFileJob>>(
        settings.dataFiles.size(), [&] { places.decideAll(); },
        [&](std::size_t i) -> std::optional<TableFileJob> {
            if (stop.load() != 0) return std::nullopt;
            AnalysedFile file = analyseDataFile(settings.dataFiles[i], settings.programSettings);
            const TableFilePlace& place = places.decided(i);
            if (place.refusal) return TableFileJob{false, {}, *place.refusal};
            if (file.refusal) return TableFileJob{false, {}, *file.refusal};
            return writeAnalysedTableFile(file, place.target, place.examined, decimalSeparator);
        },
        [&](std::size_t i, const std::optional<TableFileJob>& job) {
            if (!job) {
                ++notBegun;
            } else if (job->ok) {
                out << shown(job->tableFile) << '\n';
            } else {
                out.flush();  // keeps the two streams in argument order on a terminal
                err << kProgram << ": " << shown(settings.dataFiles[i]) << ": " << job->message
                    << '\n';
                status = 1;
            }
        });
    out.flush();
    if (const int signal = stop.load(); signal != 0) {
        err << kProgram << ": stopped by " << signalName(signal) << "; " << notBegun
            << " data files not begun\n";
        return 128 + signal;
    }
    return status;
}

int runSummaryJob(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                  std::ostream& err, const StopRequest& stop) {
    const std::string& target = *settings.summaryFile;
    OutputPlaces places(settings.dataFiles);
    const OutputVerdict verdict = places.claim(target, {"the summary", std::nullopt});
    if (!verdict.allowed()) {
        err << kProgram << ": Cannot write the summary to " << shown(target) << ": "
            << shown(verdict.reason) << '\n';
        // Naming a data file as the summary is a slip of the command line (a pattern that also
        // matched the summary's place), not a failed write.
        return verdict.kind == OutputVerdict::Kind::DataFile ? 2 : 1;
    }
    removeAbandonedScratchFilesIn({fs::path(target)});
    std::vector<HipSummary> hips;
    int status = 0;
    std::size_t notBegun = 0;
    runOrderedJobs<std::optional<HipSummary>>(
        settings.dataFiles.size(),
        [&](std::size_t i) -> std::optional<HipSummary> {
            if (stop.load() != 0) return std::nullopt;
            const std::string& dataFile = settings.dataFiles[i];
            const AnalysedFile file = analyseDataFile(dataFile, settings.programSettings);
            if (file.refusal) return refusedHip(shown(dataFile), *file.refusal);
            return summarizeHip(file.data, shown(dataFile), settings.thresholds,
                                settings.followUpMonths);
        },
        [&](std::size_t, const std::optional<HipSummary>& hip) {
            if (!hip) {
                ++notBegun;
                return;
            }
            if (hip->refused) {
                err << kProgram << ": " << hip->fileName << ": " << hip->message << '\n';
                status = 1;
            }
            hips.push_back(*hip);
        });
    // A summary of part of the study could pass for the whole: none is written.
    if (const int signal = stop.load(); signal != 0) {
        err << kProgram << ": stopped by " << signalName(signal) << "; " << notBegun
            << " data files not begun, the summary was not written\n";
        return 128 + signal;
    }
    const FileWriteResult written = writeFileAtomically(
        target, summaryText(hips, settings.thresholds, decimalSeparator, settings.followUpMonths));
    if (!written.ok) {
        err << kProgram << ": " << shownMessage(written.message, target) << '\n';
        return 1;
    }
    out << shown(target) << '\n';
    return status;
}

namespace {

int runParsed(const TableToolArguments& parsed, char decimalSeparator, std::ostream& out,
              std::ostream& err, const StopRequest& stop) {
    switch (parsed.outcome) {
        case TableToolArguments::Outcome::Help:
            out << parsed.text;
            return 0;
        case TableToolArguments::Outcome::Error:
            err << kProgram << ": " << parsed.text << '\n';
            return 2;
        case TableToolArguments::Outcome::Run:
            break;
    }
    if (needsQtSibling(parsed.settings)) {
        // The tool's main runs the sibling in its place; this library alone cannot draw.
        err << kProgram << ": this run is made by " << kQtSiblingProgram << '\n';
        return 1;
    }
    if (parsed.settings.summaryFile)
        return runSummaryJob(parsed.settings, decimalSeparator, out, err, stop);
    return runTableFileJobs(parsed.settings, decimalSeparator, out, err, stop);
}

}  // namespace

int runTableTool(const std::vector<std::string>& arguments, char decimalSeparator,
                 std::ostream& out, std::ostream& err, const StopRequest& stop) {
    const int status =
        runParsed(parseTableToolArguments(arguments), decimalSeparator, out, err, stop);
    // The report is what a script reads: if it was lost (a full disk, a closed pipe), the run
    // did not do its job.
    out.flush();
    if (!out) {
        err << kProgram << ": the report cannot be written to standard output\n";
        return status == 0 ? 1 : status;
    }
    return status;
}

char systemDecimalSeparator() {
    return environmentDecimalSeparator();
}

}  // namespace oskaplot
