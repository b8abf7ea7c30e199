/*
 * Turns the command line into the settings of a run, a help text or a usage error, without an
 * application object and without touching the data files. parseTableToolArguments lets Qt split
 * the arguments, answers help, and hands the rest to runArguments, where one reader per group of
 * options checks the values and fills the settings. The readers depend on their order: the cohort
 * and model readers look at the outputs that readOutputs has stored. Defaults are given to the
 * parser as text and take the same checks as typed values. reportOptionsOf and drawsFigures later
 * read the finished settings.
 */
#include "tools/table/table_tool_arguments.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <charconv>
#include <tuple>
#include <utility>

#include "core/data/numbers.h"
#include "core/data/settings_rules.h"
#include "core/data/text_encoding.h"
#include "tools/table/argument_text.h"

namespace oskaplot {

namespace {

constexpr const char* kProgram = "oskaplot-table";

// Plain text that repeats facts the code decides elsewhere: the follow-up months stand in
// kDefaultFollowUps, the permitted combinations in readOutputs and the exit statuses in the job
// functions. A change there has to be made here by hand.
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
    "translation relative to the baseline, the first radiograph with a comparable partner)\n"
    "at the follow-ups (by default 6, 12, 24 and 60 months since the first radiograph), each\n"
    "the value of the radiograph nearest to it within --window and joined to the baseline by\n"
    "connected steps, else empty; the wear rate (least-squares slope of the wear magnitude\n"
    "relative to the baseline after the first three months), the numbers of comparable\n"
    "radiographs and four threshold flags (1 = crossed, 0 = not, empty = not determinable).\n"
    "A refused file gets its message instead of values. The summary is UTF-8 with a byte-order\n"
    "mark.\n"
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
    "With --long, no table files are written: instead one CSV file (RFC 4180, UTF-8, comma\n"
    "separated, decimal point, CR LF) holds a row per hip, series and radiograph: file,\n"
    "group (as --group-by forms the report's), radiograph (1-based, in date order), date\n"
    "(yyyy-mm-dd), months (days since the first radiograph x 12 / 365), series (head_x,\n"
    "head_y, cup_x, cup_y, wear_x, wear_y, inclination, anteversion), value (analysed; empty\n"
    "where the data file marks it missing), relative (to the baseline, the first radiograph\n"
    "with a comparable partner; empty where not joined), has_partner, joined (linked to the\n"
    "baseline by connected steps) and excluded (no comparable partner), as 1 or 0.\n"
    "A refused file has no rows.\n"
    "\n"
    "With --report and --model none|mmrm|all (default all), the report has a section of mixed\n"
    "models per follow-up series: the MMRM (the mean per group and follow-up, an unstructured\n"
    "covariance, REML, Satterthwaite degrees of freedom) and the growth model over continuous\n"
    "time. With --model-results FILE (alone or beside --report), their estimates go to a CSV\n"
    "file (RFC 4180, UTF-8, decimal point, CR LF) with the header row\n"
    "model,series,quantity,group,months,term,estimate,se,df,ci_lower,ci_upper,p,difference,\n"
    "difference_se,difference_df,difference_ci_lower,difference_ci_upper,difference_p,values,\n"
    "hips,status.\n"
    "\n"
    "With --figures alone, no table files are written: instead every picture of every view (the\n"
    "graphs, the path plot, the comparability plots, the printed table) of each data file is\n"
    "written into DIR as an SVG figure, named after the data file, the view and the picture\n"
    "(P1-graphics-x-migration.svg), drawn as the window draws it at its design size; one\n"
    "line per written figure on standard output. With --annotated, the graphs, the path plot\n"
    "and the comparability plots are written in their annotated form instead, with a title,\n"
    "the axes' values and units and a legend (P1-graphics-x-migration-annotated.svg).\n"
    "\n"
    "Exit status: 0 every table file (or the summary, or every figure) written and every\n"
    "file loaded, 1 at least one not written or refused, or standard output not writable,\n"
    "2 wrong usage (also a summary or long export that would replace a data file),\n"
    "130/143 stopped by SIGINT/SIGTERM.";

// Serves as the option's default, in its help and as the example in the error message. It goes
// through followUpsFrom like typed text, so it must itself be a strictly increasing list.
constexpr const char* kDefaultFollowUps = "6,12,24,60";

// The defaults are the main window's start settings.
constexpr Settings kStart;

// optionList calls this once with the start value and once with its opposite, so exactly one of ON
// and OFF carries the mark.
QString defaultMark(bool isDefault) {
    return isDefault ? QStringLiteral(" (default)") : QString();
}

// The options in the order of the help.
QList<QCommandLineOption> optionList() {
    // Defaults are formed from kStart, so the help and the parsed value cannot drift apart. The
    // parser returns a default wherever an option is not given, and the readers check it like any
    // other value: a default that breaks their rules would make each run without that option a
    // usage error. Options without a value name, such as interpolate and annotated, are switches
    // that are only asked about with isSet.
    const QString compLimitDefault = QString::number(kStart.compLimitMm);
    const QString timeLimitDefault = QString::fromStdString(timeLimitText(kStart.timeLimitDays));
    const QString dualCompDefault = QString::fromStdString(switchText(kStart.dualComp));
    return {
        {{"h", "help"}, "Displays help on commandline options."},
        {"comp-limit",
         "Comp limit in mm: 1, 2, 3 or 4 (default " + compLimitDefault +
             "). Grid distances must differ by less than this.",
         "MM", compLimitDefault},
        {"time-limit",
         "Time limit in months, a number of 0 or more (default " + timeLimitDefault + ").",
         "MONTHS", timeLimitDefault},
        {"dual-comp",
         "ON" + defaultMark(kStart.dualComp) +
             ": judge every parameter by all six grid distances; OFF" +
             defaultMark(!kStart.dualComp) +
             ": X parameters by the y-lines, Y parameters by the x-lines.",
         "ON|OFF", dualCompDefault},
        {"output-dir", "Write the table files into DIR instead of beside the data files.", "DIR"},
        {"summary",
         "Write the cohort summary of all data files to FILE (a .csv) instead of table files.",
         "FILE"},
        {"follow-ups",
         QStringLiteral("The summary's follow-ups in months since the first radiograph: whole "
                        "numbers above 0, strictly increasing, separated by commas (default ") +
             kDefaultFollowUps + ").",
         "MONTHS", kDefaultFollowUps},
        {"window",
         "The window around each follow-up in which the nearest radiograph gives its value: "
         "this percentage of the follow-up's months either side, at least one month; a number "
         "above 0, at most 100 (default 25).",
         "PERCENT", "25"},
        {"interpolate",
         "Take a follow-up's value linearly between the nearest radiographs before and after it "
         "where both lie in the window and both are joined to the baseline, elsewhere the "
         "nearest radiograph's (default: the nearest radiograph's, never interpolated)."},
        {"report",
         "Write the study report of all data files to FILE (a .pdf) instead of table files.",
         "FILE"},
        {"long",
         "Write the long-format export of all data files to FILE (a .csv) instead of table "
         "files: one row per hip, series and radiograph.",
         "FILE"},
        {"group-by",
         "The groups of the report and the long export: directory (default), the name of the "
         "directory that holds each data file; none, one group of all files.",
         "directory|none", "directory"},
        {"model",
         "The mixed models of the report and the model results: none; mmrm, the mixed model "
         "for repeated measures of each follow-up series; all (default), the MMRM and the "
         "growth model over continuous time.",
         "none|mmrm|all", "all"},
        {"model-results",
         "Write the mixed models' estimates of all data files to FILE (a .csv), alone or "
         "beside --report: one row per model, series, group and follow-up, and rows for the "
         "fixed effects, variance components, log-likelihoods and the chosen time function.",
         "FILE"},
        {"figures",
         "Write every view's pictures of each data file as SVG figures into DIR instead of "
         "table files.",
         "DIR"},
        {"annotated",
         "With --figures: write the pictures in their annotated form, for papers (title, axes "
         "with values and units, legend), as NAME-annotated.svg."},
        {"cup-translation-limit",
         "Flag a total cup translation at 24 months of MM or more (default 1; over 1 mm within "
         "two years predicted loosening, Bone Joint J 2017;99-B:465).",
         "MM", "1"},
        {"wear-rate-limit",
         "Flag a wear rate of RATE mm/year or more (default 0.2; Kobayashi, JBJS Am "
         "1997;79:1618).",
         "RATE", "0.2"},
        {"inclination-zone",
         "Flag a first-radiograph cup inclination outside MIN:MAX degrees (default 30:50, "
         "Lewinnek's safe zone).",
         "MIN:MAX", "30:50"},
        {"anteversion-zone",
         "Flag a first-radiograph cup anteversion outside MIN:MAX degrees (default 5:25, "
         "Lewinnek's safe zone).",
         "MIN:MAX", "5:25"},
    };
}

std::optional<int> compLimitFrom(const std::string& text) {
    // Compares texts, not numbers: 2 is taken, while 02, +2 and 2.0 are not.
    for (int mm = 1; mm <= 4; ++mm)
        if (text == std::to_string(mm)) return mm;
    return std::nullopt;
}

// A decimal number in plain digits, the whole text (a final line feed aside).
bool isPlainNumber(const std::string& text, bool minusAllowed) {
    // Static, so the pattern is built once, on the first call. It takes 12, 12. and .5 as well as
    // +1e3, but not a lone point, an empty text, 1,5 or a number with blanks around it.
    static const QRegularExpression unsignedNumber(
        QStringLiteral("^\\+?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    // Differs from the pattern above only in the sign, so a change to the form of a number belongs
    // in both.
    static const QRegularExpression signedNumber(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QRegularExpression& number = minusAllowed ? signedNumber : unsignedNumber;
    return number.match(QString::fromStdString(text)).hasMatch();
}

// The whole text must be a non-negative number; it is then read as the settings panel reads it.
bool isTimeLimit(const std::string& text) {
    // The pattern puts no bound on the exponent, so 1e99 gets through it; the value is therefore
    // tested with fitsSingle as well. A minus sign is refused already by the pattern, even in -0.
    return isPlainNumber(text, false) && fitsSingle(numericValue(text));
}

// Reads any setting kept as a float. It allows a minus sign, which an angle zone may need, as in
// -5:25; a caller with a narrower range tests that itself, as readCohortOptions does for the
// window.
std::optional<float> thresholdFrom(const std::string& text) {
    // The pattern has to be tested first, so that numericValue is given only texts that are a
    // number as a whole.
    if (!isPlainNumber(text, true) || !fitsSingle(numericValue(text))) return std::nullopt;
    return toSingle(numericValue(text));
}

// "MIN:MAX" with MIN not above MAX.
std::optional<std::pair<float, float>> zoneFrom(const std::string& text) {
    // In 30:50 the colon is at 2, so the parts are 30 and 50. A second colon, as in 1:2:3, is
    // refused rather than left to the number check.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
        return std::nullopt;
    const auto min = thresholdFrom(text.substr(0, colon)),
               max = thresholdFrom(text.substr(colon + 1));
    // A missing end, as in :50, is an empty text and no number, so it is refused here. Equal ends
    // are allowed: 30:30 is a zone of one value.
    if (!min || !max || *min > *max) return std::nullopt;
    return std::pair{*min, *max};
}

// Compares with the ASCII digits directly, so the answer does not depend on the locale.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Comma-separated whole months, each above 0 and above the one before; at least one.
std::optional<std::vector<int>> followUpsFrom(const std::string& text) {
    // For 6,12 the first round finds the comma at 1 and takes 6; the second starts at 2, finds no
    // comma, takes 12 up to the end at 4 and returns both. The list comes back only from the round
    // that reaches the end of the text.
    std::vector<int> months;
    std::size_t at = 0;
    while (true) {
        // Without a further comma find gives npos, which min turns into the end of the text, so
        // the last item needs no case of its own.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item = std::string_view(text).substr(at, comma - at);
        int value = 0;
        // from_chars skips no blanks and heeds no locale, and it reports a number too large for an
        // int as an error instead of wrapping.
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The test for an empty item must come first, since front() needs at least one character.
        // The end test refuses 12x, of which only 12 was read; the last test refuses 24,12 and
        // also 6,6.
        if (item.empty() || !isDigit(item.front()) || error != std::errc() ||
            end != item.data() + item.size() || value <= 0 ||
            (!months.empty() && value <= months.back()))
            return std::nullopt;
        months.push_back(value);
        if (comma == text.size()) return months;
        // Steps over the comma. After a trailing one, as in "6,", this is the end of the text: the
        // next item is empty and the list is refused.
        at = comma + 1;
    }
}

// Leaves the outcome as the struct initialises it; in this code Run is set only at the end of
// runArguments, once nothing was found wrong. The message goes through displayPath because it may
// quote an argument whose bytes are not readable text.
TableToolArguments usageError(const std::string& what) {
    TableToolArguments result;
    result.text = displayPath(what) + "\nTry '" + kProgram + " --help' for more information.";
    return result;
}

// Qt names the program in the usage line only through the application object, which is made
// after the arguments are read (its kind depends on them): the line names it as it was called.
std::string helpText(const QCommandLineParser& parser, const std::string& program) {
    const QString help = parser.helpText();
    // Keeps Qt's text from the word [options] on and puts the name as called in front of it, so a
    // call as ./oskaplot-table shows that path in the usage line.
    return "Usage: " + program + argumentBytes(help.mid(help.indexOf(u" [options]")));
}

// The options of one parse, by name; values as the bytes the command line gave.
class ParsedOptions {
public:
    // Keeps only a reference, so the parser must outlive this object.
    explicit ParsedOptions(const QCommandLineParser& parser) : parser_(parser) {}
    // Tells whether the command line named the option. value() cannot tell that, as it also
    // returns defaults; the readers use this one to refuse an option that does not fit the run.
    bool isSet(const char* option) const { return parser_.isSet(QString::fromLatin1(option)); }
    // Returns the default where the option was not given, and the last value where it was given
    // several times: --window 10 --window 30 reads as 30.
    std::string value(const char* option) const {
        return argumentBytes(parser_.value(QString::fromLatin1(option)));
    }

private:
    const QCommandLineParser& parser_;
};

using Problem = std::optional<std::string>;  // what is wrong with the options, if anything

// The comp limit, time limit and dual comp.
Problem readAnalysis(const ParsedOptions& options, Settings& settings) {
    const std::optional<int> compLimit = compLimitFrom(options.value("comp-limit"));
    if (!compLimit) return "The comp limit must be 1, 2, 3 or 4.";
    settings.compLimitMm = *compLimit;
    // Must come before the conversion below, which is given only texts already known to be a
    // number of 0 or more.
    if (!isTimeLimit(options.value("time-limit")))
        return "The time limit must be a number of months, 0 or more.";
    settings.timeLimitDays = timeLimitDaysFromText(options.value("time-limit"));
    const std::string dualComp = options.value("dual-comp");
    // The text must match one of the two switch texts exactly, letter case included. The default
    // is made with the same switchText, so it passes.
    if (dualComp != switchText(true) && dualComp != switchText(false))
        return "Dual comp must be ON or OFF.";
    settings.dualComp = dualComp == switchText(true);
    return std::nullopt;
}

// What the run writes: table files (perhaps into a directory), a summary, a report, figures.
Problem readOutputs(const ParsedOptions& options, TableToolSettings& settings) {
    // Each block tests only outputs stored by the blocks above it, so the order of the blocks is
    // part of the rules: one moved up would miss its conflicts. It also means that the message for
    // two clashing options does not depend on their order on the command line: --summary with
    // --report gives the report's message either way.
    if (options.isSet("output-dir")) {
        settings.outputDirectory = options.value("output-dir");
        // An option can be given with an empty value, as in --output-dir=, so being set does not
        // mean that it names something.
        if (settings.outputDirectory->empty()) return "The output directory is empty.";
    }
    if (options.isSet("summary")) {
        if (settings.outputDirectory)
            return "--output-dir is for table files; --summary names its own file.";
        settings.summaryFile = options.value("summary");
        if (settings.summaryFile->empty()) return "The summary file name is empty.";
    }
    if (options.isSet("report")) {
        if (settings.outputDirectory || settings.summaryFile)
            return "--report names its own file; it writes neither table files nor a summary.";
        settings.reportFile = options.value("report");
        if (settings.reportFile->empty()) return "The report file name is empty.";
    }
    // A report is not among the conflicts here: together with --report the directory receives the
    // report's figures, and runSettings takes the report's path.
    if (options.isSet("figures")) {
        if (settings.outputDirectory || settings.summaryFile)
            return "--figures names its own directory; it writes neither table files nor a "
                   "summary.";
        settings.figuresDirectory = options.value("figures");
        if (settings.figuresDirectory->empty()) return "The figures directory is empty.";
    }
    if (options.isSet("long")) {
        // The long export goes with no other output; a model results file is read later, so that
        // clash is found in the next block.
        if (settings.outputDirectory || settings.summaryFile || settings.reportFile ||
            settings.figuresDirectory)
            return "--long names its own file; it writes no table files, summary, report or "
                   "figures.";
        settings.longFile = options.value("long");
        if (settings.longFile->empty()) return "The long export file name is empty.";
    }
    if (options.isSet("model-results")) {
        // A figures directory is accepted only when a report is there to use it. So --report,
        // --figures and --model-results may all be given together, while the last two without the
        // report may not.
        if (settings.outputDirectory || settings.summaryFile || settings.longFile ||
            (settings.figuresDirectory && !settings.reportFile))
            return "--model-results names its own file; besides it only --report may be given.";
        settings.modelResultsFile = options.value("model-results");
        if (settings.modelResultsFile->empty()) return "The model results file name is empty.";
    }
    if (options.isSet("annotated")) {
        // With a report the directory holds the report's figures, not those of the views, so the
        // switch is refused there as well.
        if (!settings.figuresDirectory || settings.reportFile)
            return "--annotated is for the views' figures (--figures without --report).";
        settings.annotatedFigures = true;
    }
    return std::nullopt;
}

// The summary's and the report's follow-ups and grouping.
Problem readCohortOptions(const ParsedOptions& options, TableToolSettings& settings) {
    // Needs readOutputs to have run, because several checks below ask which outputs were chosen.
    // The values themselves are checked in every run, whether or not its output uses them.
    const auto followUps = followUpsFrom(options.value("follow-ups"));
    if (!followUps)
        return "The follow-ups must be whole months above 0, strictly increasing, separated by "
               "commas, such as " +
               std::string(kDefaultFollowUps) + ".";
    settings.followUpMonths = *followUps;
    const auto window = thresholdFrom(options.value("window"));
    // The range is open at 0 and closed at 100: 0 is refused, 0.5 and 100 are taken.
    if (!window || !(*window > 0 && *window <= 100))
        return "The window must be a percentage above 0 and at most 100, such as 25.";
    settings.windowPercent = *window;
    // Asks isSet rather than the value, as the default of 25 is there in every run and must not be
    // taken for a request.
    if (options.isSet("window") && !settings.summaryFile && !settings.reportFile &&
        !settings.modelResultsFile)
        return "--window is for the summary (--summary), the report (--report) and the model "
               "results (--model-results).";
    if (options.isSet("interpolate")) {
        if (!settings.summaryFile && !settings.reportFile && !settings.modelResultsFile)
            return "--interpolate is for the summary (--summary), the report (--report) and the "
                   "model "
                   "results (--model-results).";
        // Assigned only when the switch is given; otherwise the settings keep the rule they start
        // with.
        settings.followUpRule = FollowUpRule::InterpolatedInWindow;
    }
    const std::string groupBy = options.value("group-by");
    if (groupBy != "directory" && groupBy != "none")
        return "The grouping must be directory or none.";
    // The text is known to be one of two words by now, so whatever is not none is directory.
    settings.groupBy = groupBy == "none" ? GroupBy::None : GroupBy::Directory;
    if (options.isSet("group-by") && !settings.reportFile && !settings.longFile &&
        !settings.modelResultsFile)
        return "--group-by is for the report (--report), the long export (--long) and the model "
               "results (--model-results).";
    return std::nullopt;
}

// Which mixed models the report and the model results fit.
Problem readModels(const ParsedOptions& options, TableToolSettings& settings) {
    // Like the cohort options, this relies on the outputs already being stored.
    const auto models = modelChoiceFrom(options.value("model"));
    if (!models) return "The model must be none, mmrm or all.";
    settings.models = *models;
    // A table file run also carries the default all, which it does not use; only a --model typed
    // for such a run is an error.
    if (options.isSet("model") && !settings.reportFile && !settings.modelResultsFile)
        return "--model is for the report (--report) and the model results (--model-results).";
    // A report without models is still a report, so none is allowed there. A model results file
    // would have nothing to hold, so it is refused even when a report is asked for as well.
    if (settings.modelResultsFile && settings.models == ModelChoice::None)
        return "--model-results needs a model: --model mmrm or all.";
    return std::nullopt;
}

Problem readThresholds(const ParsedOptions& options, SummaryThresholds& thresholds) {
    const auto cupLimit = thresholdFrom(options.value("cup-translation-limit"));
    const auto wearLimit = thresholdFrom(options.value("wear-rate-limit"));
    // Both limits share one message, which does not say which of them is wrong.
    if (!cupLimit || !wearLimit) return "A flag threshold must be a number.";
    thresholds.cupTranslation24Months = *cupLimit;
    thresholds.wearRate = *wearLimit;
    const auto inclination = zoneFrom(options.value("inclination-zone"));
    const auto anteversion = zoneFrom(options.value("anteversion-zone"));
    if (!inclination || !anteversion)
        return "An angle zone must be MIN:MAX with MIN not above MAX.";
    // tie assigns the pair to two members in the order MIN, MAX, the order in which zoneFrom
    // returns them.
    std::tie(thresholds.inclinationMin, thresholds.inclinationMax) = *inclination;
    std::tie(thresholds.anteversionMin, thresholds.anteversionMax) = *anteversion;
    return std::nullopt;
}

// The settings of the options read, or what is wrong with them: the first problem of the
// analysis options, the outputs, the cohort options and the thresholds, in this order.
TableToolArguments runArguments(const QCommandLineParser& parser) {
    const ParsedOptions options(parser);
    TableToolArguments result;
    // A reference into the result: the readers fill the settings that are returned, with no copy
    // at the end.
    TableToolSettings& settings = result.settings;
    // The braces call all the readers, from left to right, before the loop looks at the first
    // answer. A reader thus also runs after an earlier one failed and may see outputs only partly
    // stored; this does no harm, because the earlier problem comes first in the list and is the
    // one reported.
    for (const Problem& problem :
         {readAnalysis(options, settings.programSettings), readOutputs(options, settings),
          readCohortOptions(options, settings), readModels(options, settings),
          readThresholds(options, settings.thresholds)})
        if (problem) return usageError(*problem);
    // The order of the command line is kept, and the jobs report and settle clashing places in
    // this order. A file named twice is entered twice.
    for (const QString& file : parser.positionalArguments())
        settings.dataFiles.push_back(argumentBytes(file));
    // Comes after the options, so a call with a wrong option and no file is told about the option.
    if (settings.dataFiles.empty()) return usageError("No data file given.");
    // Set last, so that no result with a problem can be taken for a run.
    result.outcome = TableToolArguments::Outcome::Run;
    return result;
}

}  // namespace

TableToolArguments parseTableToolArguments(const std::vector<std::string>& arguments) {
    // Only parse() is used below, not process(), which needs the application object and ends the
    // program itself on help or an error.
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addOptions(optionList());
    parser.addPositionalArgument(QStringLiteral("FILE.dat"), QStringLiteral("Data files."),
                                 QStringLiteral("FILE.dat..."));
    // The parser skips the first argument as the program's name.
    QStringList texts = argumentTexts(arguments);
    // An empty list, as with argc 0, gets a name for the parser to skip; the call then ends with
    // the message that no data file was given.
    if (texts.isEmpty()) texts << QString::fromLatin1(kProgram);
    // Catches what Qt itself finds, such as an unknown option or a missing value. This comes
    // before help, so --help beside an unknown option still gives the error.
    if (!parser.parse(texts)) return usageError(argumentBytes(parser.errorText()));
    // Asked before any value is checked, so --comp-limit 9 --help shows the help and not the
    // complaint about the limit.
    if (parser.isSet(QStringLiteral("help")))
        return {TableToolArguments::Outcome::Help,
                {},
                helpText(parser, arguments.empty() ? kProgram : arguments.front())};
    return runArguments(parser);
}

// For callers that hold the arguments as Qt text: they are turned into UTF-8 bytes, so both ways
// in share one parser and one set of rules.
TableToolArguments parseTableToolArguments(const QStringList& arguments) {
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString& argument : arguments) bytes.push_back(argument.toUtf8().toStdString());
    return parseTableToolArguments(bytes);
}

// Both the study report and the model results job take their options from here, which keeps their
// groups, follow-ups and models alike. Callers add what belongs to one run, such as the run date
// or the stop test; a new setting that affects the analysis has to be copied here to reach either
// of them.
ReportOptions reportOptionsOf(const TableToolSettings& settings) {
    ReportOptions options;
    options.groupBy = settings.groupBy;
    options.followUpMonths = settings.followUpMonths;
    options.windowPercent = settings.windowPercent;
    options.followUpRule = settings.followUpRule;
    options.thresholds = settings.thresholds;
    options.models = settings.models;
    return options;
}

// Decides in main whether a GUI application is started. A summary, a long export, model results
// alone and table files do without one; a new output that draws must be added here, or it would
// run without the GUI application that fonts and paint devices need.
bool drawsFigures(const TableToolSettings& settings) {
    return settings.figuresDirectory.has_value() || settings.reportFile.has_value();
}

}  // namespace oskaplot
