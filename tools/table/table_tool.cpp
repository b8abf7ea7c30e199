#include "tools/table/table_tool.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "core/analysis/view_preparation.h"
#include "core/data/data_paths.h"
#include "core/data/load.h"
#include "core/data/measurement_set.h"
#include "core/data/numbers.h"
#include "core/data/settings_rules.h"
#include "core/table/table_file.h"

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
    "new one.\n"
    "\n"
    "Output: one line per written table file (its path) on standard output; a file that is\n"
    "refused or cannot be written gets a line naming it and the reason on standard error, and\n"
    "the other files are still processed. Lines follow the order of the arguments.\n"
    "\n"
    "Exit status: 0 every table file written, 1 at least one not written, 2 wrong usage.";

struct Options {
    QCommandLineOption compLimit{"comp-limit",
                                 "Comp limit in mm: 1, 2, 3 or 4 (default 3). Grid distances "
                                 "must differ by less than this.",
                                 "MM", "3"};
    QCommandLineOption timeLimit{
        "time-limit", "Time limit in months, a number of 0 or more (default 60).", "MONTHS", "60"};
    QCommandLineOption dualComp{"dual-comp",
                                "ON: judge every parameter by all six grid distances; OFF "
                                "(default): X parameters by the y-lines, Y parameters by the "
                                "x-lines.",
                                "ON|OFF", "OFF"};
    QCommandLineOption outputDir{"output-dir",
                                 "Write the table files into DIR instead of beside the data "
                                 "files.",
                                 "DIR"};
};

std::optional<float> compLimitFrom(const QString& text) {
    for (int mm = 1; mm <= 4; ++mm)
        if (text == QString::number(mm)) return static_cast<float>(mm);
    return std::nullopt;
}

// The whole text must be a non-negative number; it is then read as the settings panel reads it.
bool isTimeLimit(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\+?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch() && fitsSingle(numericValue(text.toStdString()));
}

TableToolArguments usageError(const QString& what) {
    TableToolArguments result;
    result.text = what.toStdString() + "\nTry '" + kProgram + " --help' for more information.";
    return result;
}

}  // namespace

TableToolArguments parseTableToolArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help = parser.addHelpOption();
    const Options options;
    parser.addOptions({options.compLimit, options.timeLimit, options.dualComp, options.outputDir});
    parser.addPositionalArgument(QStringLiteral("FILE.dat"), QStringLiteral("Data files."),
                                 QStringLiteral("FILE.dat..."));
    if (!parser.parse(arguments)) return usageError(parser.errorText());
    if (parser.isSet(help))
        return {TableToolArguments::Outcome::Help, {}, parser.helpText().toStdString()};

    TableToolArguments result;
    TableToolSettings& settings = result.settings;
    const std::optional<float> compLimit = compLimitFrom(parser.value(options.compLimit));
    if (!compLimit) return usageError("The comp limit must be 1, 2, 3 or 4.");
    settings.compLimitChoice = *compLimit;
    if (!isTimeLimit(parser.value(options.timeLimit)))
        return usageError("The time limit must be a number of months, 0 or more.");
    settings.timeLimitText = parser.value(options.timeLimit).toStdString();
    settings.dualCompSwitch = parser.value(options.dualComp).toStdString();
    if (settings.dualCompSwitch != "ON" && settings.dualCompSwitch != "OFF")
        return usageError("Dual comp must be ON or OFF.");
    if (parser.isSet(options.outputDir)) {
        settings.outputDirectory = parser.value(options.outputDir).toStdString();
        if (settings.outputDirectory->empty()) return usageError("The output directory is empty.");
    }
    for (const QString& file : parser.positionalArguments())
        settings.dataFiles.push_back(file.toStdString());
    if (settings.dataFiles.empty()) return usageError("No data file given.");
    result.outcome = TableToolArguments::Outcome::Run;
    return result;
}

namespace {

// The loader's message names the file by its bare name; the tool names it by its argument.
std::string refusalReason(const LoadOutcome& outcome, const std::string& fileName) {
    std::string reason = outcome.message.empty() ? "the file cannot be loaded" : outcome.message;
    const std::string prefix = fileName + ": ";
    if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
    return reason;
}

// Where the table file of a data file goes: beside it as the load names it, or into the output
// directory under the same name.
fs::path tableFileTarget(const std::string& dataFile, const TableToolSettings& settings) {
    const fs::path path(dataFile);
    const fs::path beside =
        tableFilePath(dataFilePath(path.parent_path().string(), path.filename().string()));
    if (!settings.outputDirectory) return beside;
    return fs::path(*settings.outputDirectory) / beside.filename();
}

// For every file whose table file another, earlier file of the list would also write (P1.dat and
// P1.DAT, or equal names in different directories with one output directory): that file.
std::vector<std::optional<std::string>> sharedTargets(const TableToolSettings& settings) {
    std::map<fs::path, fs::path> firstWriter;
    std::vector<std::optional<std::string>> shared(settings.dataFiles.size());
    for (std::size_t i = 0; i < settings.dataFiles.size(); ++i) {
        const fs::path source = fs::path(settings.dataFiles[i]).lexically_normal();
        const fs::path target = tableFileTarget(settings.dataFiles[i], settings).lexically_normal();
        const auto [it, isNew] = firstWriter.emplace(target, source);
        if (!isNew && it->second != source) shared[i] = it->second.string();
    }
    return shared;
}

}  // namespace

TableFileJob writeTableFileFor(const std::string& dataFile, const TableToolSettings& settings,
                               char decimalSeparator) {
    const fs::path path(dataFile);
    MeasurementSet set;
    setProgramStartState(set);
    const std::string fileName = path.filename().string();
    const LoadOutcome outcome = loadDataFile(set, path.parent_path().string(), fileName);
    if (!outcome.complete()) return {false, {}, refusalReason(outcome, fileName)};

    // The load resets the time limit; the tool's settings take effect after it, like a setting
    // changed in the main window before "SHOW TABLE".
    set.compLimitChoice = settings.compLimitChoice;
    set.timeLimitDays = timeLimitDaysFromText(settings.timeLimitText);
    set.dualCompSwitch = settings.dualCompSwitch;
    prepareTableView(set);

    const fs::path target = tableFileTarget(dataFile, settings);
    // A table file that is the data file under another name (a link) must not replace it.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec)) && fs::equivalent(target, path, ec))
        return {false, target.string(), "the table file would replace the data file"};
    const FileWriteResult written = writeTableFile(set, decimalSeparator, target);
    if (!written.ok) return {false, target.string(), written.message};
    return {true, target.string(), {}};
}

int runTableFileJobs(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                     std::ostream& err) {
    const std::size_t count = settings.dataFiles.size();
    const std::vector<std::optional<std::string>> shared = sharedTargets(settings);
    std::vector<std::optional<TableFileJob>> results(count);
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) {
            TableFileJob job =
                shared[i]
                    ? TableFileJob{false, {}, "its table file would replace that of " + *shared[i]}
                    : writeTableFileFor(settings.dataFiles[i], settings, decimalSeparator);
            const std::lock_guard lock(mutex);
            results[i] = std::move(job);
            done.notify_all();
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> workers;
    for (std::size_t w = 0; w < std::min(cores, count); ++w) workers.emplace_back(work);

    int status = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return results[i].has_value(); });
        const TableFileJob job = std::move(*results[i]);
        results[i].reset();
        lock.unlock();
        if (job.ok) {
            out << job.tableFile << '\n';
        } else {
            out.flush();  // keeps the two streams in argument order on a terminal
            err << kProgram << ": " << settings.dataFiles[i] << ": " << job.message << '\n';
            status = 1;
        }
    }
    out.flush();
    return status;
}

int runTableTool(const QStringList& arguments, char decimalSeparator, std::ostream& out,
                 std::ostream& err) {
    const TableToolArguments parsed = parseTableToolArguments(arguments);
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
    return runTableFileJobs(parsed.settings, decimalSeparator, out, err);
}

// The same rule as the windows: a separator of one Latin-1 character is written as that byte.
char systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() != 1 || point[0].unicode() > 0xFF) return '.';
    return static_cast<char>(point[0].toLatin1());
}

}  // namespace oskaplot
