/*
 * Carries out a run whose arguments are already parsed: runTableTool hands them to runParsed,
 * which answers help and usage errors itself and passes a real run to runSettings, where one kind
 * of job is picked. Table files are analysed by parallel jobs while their places are decided in
 * list order; a job that writes one file for the whole run claims its target first and ends in
 * writeRunFile. All jobs share the stop request, which turns the exit status into 128 plus the
 * signal, and results reach the streams in the order of the data files.
 */
#include "tools/table/table_tool.h"

#include <unistd.h>

#include <QDate>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <utility>

#include "core/data/data_paths.h"
#include "core/data/load.h"
#include "core/data/same_files.h"
#include "core/data/settings.h"
#include "core/data/text_encoding.h"
#include "core/jobs/ordered_jobs.h"
#include "core/output/atomic_file.h"
#include "core/output/output_place.h"
#include "core/table/table_file.h"
#include "regional/regional_settings.h"
#include "report/study_report_run.h"
#include "tools/table/figures_tool.h"
#include "tools/table/long_export_tool.h"
#include "tools/table/model_results_tool.h"

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "oskaplot-table";

// Where the table file of a data file goes: beside it as the load names it, or into the output
// directory under the same name.
fs::path tableFileTarget(const std::string& dataFile, const TableToolSettings& settings) {
    const fs::path path(dataFile);
    // The name is worked out from the data file even when an output directory is given, so
    // a/P1.dat and b/P1.dat can land on one path there; TableFilePlaces settles who keeps it.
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

}  // namespace

// The writer's message names the path by its bytes.
std::string displayedMessage(std::string message, const std::string& path) {
    // Only the first occurrence is replaced. An empty path would be found at position 0 and put
    // text in front of the message, hence the second test; a message without the path comes back
    // as it was.
    const std::size_t at = message.find(path);
    if (at != std::string::npos && !path.empty())
        message.replace(at, path.size(), displayPath(path));
    return message;
}

// The examined state must be the one the run's claim handed back for this target, because the
// writer is given it instead of looking at the place anew.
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
    // Set when the file may not be written; a worker then reports this text and leaves the target
    // alone.
    std::optional<std::string> refusal;
};

// The places of all table files. Every target is examined before any is written (on all threads:
// the look-ups of names a directory does not hold yet take long and run side by side); then the
// places are decided in the order of the list, so that the first file of the list keeps a place
// that two would take. The workers load and analyse their files meanwhile; each waits only for
// its own place before it writes.
class TableFilePlaces {
public:
    // Fills in the target paths only. examineAll must come next and decideAll after it, as each
    // step uses what the one before left in places_.
    explicit TableFilePlaces(const TableToolSettings& settings) : outputs_(settings.dataFiles) {
        places_.reserve(settings.dataFiles.size());
        for (const std::string& dataFile : settings.dataFiles)
            places_.push_back({tableFileTarget(dataFile, settings).string(), {}, {}});
    }

    void examineAll() {
        // Each job touches only its own element and the vector no longer grows, so the jobs need
        // no lock.
        runJobsInParallel(places_.size(), [this](std::size_t i) {
            places_[i].examined = examineReplaceTarget(places_[i].target);
        });
    }

    // Workers wait for these decisions: a failure here must end the run, not leave them waiting.
    void decideAll() noexcept {
        // decided_ counts the places settled so far. With three files it is 2 after the second
        // round: decided(1) returns, since 2 is above 1, while decided(2) keeps waiting.
        for (std::size_t i = 0; i < places_.size(); ++i) {
            decide(i);
            // The release store comes after the place is complete and pairs with the acquire load
            // in decided(), so a worker that sees the new count also sees the finished place.
            decided_.store(i + 1, std::memory_order_release);
            // Wakes every waiter, because workers wait for different indexes; one whose place is
            // still open sees a count that is too low and sleeps again.
            decided_.notify_all();
        }
    }

    const TableFilePlace& decided(std::size_t i) const {
        // The count is loaded again after each wake-up, as a change of it may concern an earlier
        // file. Once it is above i, place i is not changed any more and can be read without a
        // lock.
        for (std::size_t known; (known = decided_.load(std::memory_order_acquire)) <= i;)
            decided_.wait(known, std::memory_order_acquire);
        return places_[i];
    }

private:
    void decide(std::size_t i) {
        TableFilePlace& place = places_[i];
        // The examined state is moved into the claim and comes back in the verdict; until it is
        // put back below, place.examined must not be used.
        OutputVerdict verdict =
            outputs_.claim(outputs_.dataFileOwner(i), std::move(place.examined));
        // Taken gets its own wording, since the reader needs to know which other data file holds
        // the place; other refusals give the verdict's reason.
        if (verdict.kind == OutputVerdict::Kind::Taken)
            place.refusal = "its table file would replace that of " + shown(verdict.other);
        else if (!verdict.allowed())
            place.refusal = "Cannot write " + shown(place.target) + ": " +
                            shownMessage(verdict.reason, verdict.other);
        // Put back for refused places too, though a worker returns on the refusal before it would
        // use it.
        place.examined = std::move(verdict.target);
    }

    OutputPlaces outputs_;
    std::vector<TableFilePlace> places_;
    // The only member workers wait on; it grows by one per file and never falls.
    std::atomic<std::size_t> decided_{0};
};

}  // namespace

int runTableFileJobs(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                     std::ostream& err, const StopRequest& stop) {
    // Must outlive the jobs below, which hold references into it.
    TableFilePlaces places(settings);
    places.examineAll();
    int status = 0;
    std::size_t notBegun = 0;
    runOrderedJobs<std::optional<TableFileJob>>(
        settings.dataFiles.size(), [&] { places.decideAll(); },
        [&](std::size_t i) -> std::optional<TableFileJob> {
            // The one look at the stop request per file: a file past this point is analysed and
            // written to the end, one before it counts as not begun.
            if (stop.load() != 0) return std::nullopt;
            AnalysedFile file = analyseDataFile(settings.dataFiles[i], settings.programSettings);
            // Asked for only after the analysis, so that a worker does useful work while the
            // places are still being decided.
            const TableFilePlace& place = places.decided(i);
            // The place's refusal goes first: a data file that is refused as well gets this
            // message only.
            if (place.refusal) return TableFileJob{false, {}, *place.refusal};
            if (file.refusal) return TableFileJob{false, {}, *file.refusal};
            return writeAnalysedTableFile(file, place.target, place.examined, decimalSeparator);
        },
        [&](std::size_t i, const std::optional<TableFileJob>& job) {
            // No result means the stop came first. Such a file gets no line of its own, only a
            // share in the count below.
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
    // The signal outranks a status of 1, and it counts even if it came after the last file was
    // begun, with 0 files not begun. SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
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
    const RunFileClaim claim = claimRunFile(target, settings.dataFiles, "the summary", err);
    // Refused targets end the run before any data file is read.
    if (claim.refusalStatus) return *claim.refusalStatus;
    const OutputVerdict& verdict = claim.verdict;
    std::vector<HipSummary> hips;
    int status = 0;
    std::size_t notBegun = 0;
    // For each argument the index of an earlier one that names the same file, or nothing. It is
    // complete before the jobs start, so they only read it.
    const std::vector<std::optional<std::size_t>> earlier =
        earlierNamingsOfSameFile(settings.dataFiles);
    runOrderedJobs<std::optional<HipSummary>>(
        settings.dataFiles.size(),
        [&](std::size_t i) -> std::optional<HipSummary> {
            if (stop.load() != 0) return std::nullopt;
            const std::string& dataFile = settings.dataFiles[i];
            // A row per argument, but a file's numbers once: a spreadsheet's statistics of the
            // column would otherwise count the hip twice.
            if (earlier[i])
                return refusedHip(shown(dataFile), sameFileReason(settings.dataFiles[*earlier[i]]));
            const AnalysedFile file = analyseDataFile(dataFile, settings.programSettings);
            if (file.refusal) return refusedHip(shown(dataFile), *file.refusal);
            return summarizeHip(file.data, shown(dataFile), settings.thresholds,
                                settings.followUpMonths, settings.windowPercent,
                                settings.followUpRule);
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
            // Refused hips are kept too, so the rows follow the arguments one to one as long as no
            // stop came.
            hips.push_back(*hip);
        });
    // The text is formed even after a stop; writeRunFile then drops it and tells the count of
    // files not begun.
    return writeRunFile(
        target, verdict.target,
        summaryText(hips, settings.thresholds, decimalSeparator, settings.followUpMonths),
        "the summary", notBegun, status, out, err, stop);
}

RunFileClaim claimRunFile(const std::string& target, const std::vector<std::string>& dataFiles,
                          const char* what, std::ostream& err) {
    // A run of this kind has one output, so these places live only for this claim; what outlasts
    // them is the verdict with the examined target.
    OutputPlaces places(dataFiles);
    RunFileClaim claim{places.claim(target, {what, std::nullopt}), std::nullopt};
    if (!claim.verdict.allowed()) {
        err << kProgram << ": Cannot write " << what << " to " << shown(target) << ": "
            << shown(claim.verdict.reason) << '\n';
        claim.refusalStatus = claim.verdict.kind == OutputVerdict::Kind::DataFile ? 2 : 1;
    }
    // Callers must test refusalStatus first and use the verdict's target only when it is empty.
    return claim;
}

int writeRunFile(const std::string& target, const ReplaceTarget& examined, std::string_view text,
                 const char* what, std::size_t notBegun, int status, std::ostream& out,
                 std::ostream& err, const StopRequest& stop) {
    // Before the write, a stop leaves an existing file at the target untouched.
    if (const int signal = stop.load(); signal != 0) {
        err << kProgram << ": stopped by " << signalName(signal) << "; " << notBegun
            << " data files not begun, " << what << " was not written\n";
        return 128 + signal;
    }
    // The callback lets the writer give up when a stop comes during the write.
    const FileWriteResult written =
        writeFileAtomically(target, examined, text, [&stop] { return stop.load() != 0; });
    // Both tests are needed: a stop that arrives once the file is complete does not undo it, so
    // the path is still printed and the run's own status returned. Only a write that failed under
    // a stop is told as stopped.
    if (const int signal = stop.load(); signal != 0 && !written.ok) {
        err << kProgram << ": stopped by " << signalName(signal) << "; " << what
            << " was not written\n";
        return 128 + signal;
    }
    if (!written.ok) {
        err << kProgram << ": " << shownMessage(written.message, target) << '\n';
        return 1;
    }
    out << shown(target) << '\n';
    // The status of the analyses, so a file written from a run with refused data files still ends
    // with 1.
    return status;
}

namespace {

// Needs reportFile to be set. The result keeps a pointer to the stop request, which must live as
// long as the report runs.
ReportRunOptions studyReportOptions(const TableToolSettings& settings, char decimalSeparator,
                                    DateNumber today, const StopRequest& stop) {
    ReportRunOptions options;
    options.analysis = settings.programSettings;
    options.report = reportOptionsOf(settings);
    options.pdf = *settings.reportFile;
    options.modelResults = settings.modelResultsFile;
    options.figuresDirectory = settings.figuresDirectory;
    options.decimalSeparator = decimalSeparator;
    // Has to follow the assignment of options.report above, which replaces the whole struct and
    // would lose the date.
    options.report.runDate = today;
    options.programName = kProgram;
    options.stop = &stop;
    return options;
}

int runSettings(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                std::ostream& err, const StopRequest& stop) {
    // Tested first because a report may come with a figures directory and a model results file.
    // Were either tested before it, that job would run and the report would not be made.
    if (settings.reportFile) {
        // The count of files done goes to a terminal only, written over on one line.
        const bool progress = &err == &std::cerr && isatty(STDERR_FILENO) == 1;
        const QDate date = QDate::currentDate();
        const DateNumber today = dateNumber(date.year(), date.month(), date.day());
        return runStudyReport(settings.dataFiles,
                              studyReportOptions(settings, decimalSeparator, today, stop), out, err,
                              progress);
    }
    if (settings.figuresDirectory)
        return runFigureJobs(settings, decimalSeparator, dateText(QDate::currentDate()), out, err,
                             stop);
    if (settings.summaryFile) return runSummaryJob(settings, decimalSeparator, out, err, stop);
    if (settings.longFile) return runLongExportJob(settings, out, err, stop);
    if (settings.modelResultsFile) return runModelResultsJob(settings, out, err, stop);
    // With no other output named, the run writes table files.
    return runTableFileJobs(settings, decimalSeparator, out, err, stop);
}

int runParsed(const TableToolArguments& parsed, char decimalSeparator, std::ostream& out,
              std::ostream& err, const StopRequest& stop) {
    switch (parsed.outcome) {
        case TableToolArguments::Outcome::Help:
            out << parsed.text;
            return 0;
        case TableToolArguments::Outcome::Error:
            err << kProgram << ": " << parsed.text << '\n';
            // Wrong usage has its own status, apart from the 1 of a run that began and failed in
            // part.
            return 2;
        case TableToolArguments::Outcome::Run:
            break;
    }
    return runSettings(parsed.settings, decimalSeparator, out, err, stop);
}

}  // namespace

int runTableTool(const TableToolArguments& parsed, char decimalSeparator, std::ostream& out,
                 std::ostream& err, const StopRequest& stop) {
    // The status is held back until the output is known to have arrived.
    const int status = runParsed(parsed, decimalSeparator, out, err, stop);
    // The report is what a script reads: if it was lost (a full disk, a closed pipe), the run
    // did not do its job.
    out.flush();
    // A stream keeps its failed state, so one test after the flush also catches a write that
    // failed early in the run.
    if (!out) {
        err << kProgram << ": the report cannot be written to standard output\n";
        // A status that already tells of trouble is kept, such as 2 or 143; only a 0 is turned
        // into 1.
        return status == 0 ? 1 : status;
    }
    return status;
}

int runTableTool(const QStringList& arguments, char decimalSeparator, std::ostream& out,
                 std::ostream& err) {
    // Nothing else can reach this local value, so it stays 0 for the whole call.
    const StopRequest never{0};
    return runTableTool(parseTableToolArguments(arguments), decimalSeparator, out, err, never);
}

}  // namespace oskaplot
