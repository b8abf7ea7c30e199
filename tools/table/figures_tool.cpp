/*
 * Draws the pictures of each data file and writes them as SVG files into one directory.
 * runFigureJobs() checks the directory, then has one FigureRun take the data files in turn;
 * writeFiguresOf() analyses a file and calls writeFigure() for each picture that applies. There
 * the target is claimed before anything is drawn, and the path is reported after the write has
 * succeeded. A refusal goes to the error stream and turns the status to 1, but the run goes on.
 */
#include "tools/table/figures_tool.h"

#include <csignal>
#include <filesystem>

#include "core/data/data_paths.h"
#include "core/data/text_encoding.h"
#include "core/output/figure_file.h"
#include "core/output/output_place.h"
#include "ui/figure_writer.h"
#include "ui/system_colours.h"
#include "ui/twips.h"
#include "ui/ui_font.h"
#include "windows/annotation/annotated_figure.h"
#include "windows/figures/view_figures.h"

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "oskaplot-table";

// A picture as its window shows it at the design size: the border takes a pixel on every side.
PictureLook designLook(const ViewFigure& figure) {
    PictureLook look;
    // The frame's two pixels per direction come off the picture, so that picture and frame
    // together fill the design size: 400 x 300 pixels leave 398 x 298.
    const int border = figure.framed ? 2 : 0;
    look.size = twipsSize(figure.designWidth, figure.designHeight) - QSize(border, border);
    look.background = figure.whiteBackground ? QColor(Qt::white) : systemWindowColour();
    look.foreground = systemWindowTextColour();
    look.font = classicUiFont();
    // An inch has 1440 twips, so 1/15 pixel per twip gives 96 dots per inch.
    look.dotsPerInch = qRound(pixelsPerTwipY() * 1440);
    look.framed = figure.framed;
    return look;
}

// One object serves the whole run: places_ knows the data files from the start and receives the
// claim of every figure, so later figures are checked against earlier ones. The settings and both
// streams are held by reference and must outlive it.
class FigureRun {
public:
    FigureRun(const TableToolSettings& settings, char decimalSeparator, const std::string& today,
              std::ostream& out, std::ostream& err)
        : settings_(settings),
          inputs_{decimalSeparator, today},
          places_(settings.dataFiles),
          out_(out),
          err_(err) {}

    // All figures of the data file at `index`; false when one was not written.
    bool writeFiguresOf(std::size_t index) {
        const std::string& dataFile = settings_.dataFiles[index];
        const AnalysedFile loaded = analyseDataFile(dataFile, settings_.programSettings);
        if (loaded.refusal) return refuse(index, *loaded.refusal);
        bool allWritten = true;
        // A picture that is not shown for this data, or has no annotation when annotated figures
        // are wanted, is passed over without counting as a failure. The &= below still calls
        // writeFigure() after a failure, so one refused figure does not hold back the rest.
        for (const ViewFigures& view : allViewFigures()) {
            for (const ViewFigure& figure : view.pictures)
                if (figure.shown(loaded.data) && (!settings_.annotatedFigures || figure.annotate))
                    allWritten &= writeFigure(index, loaded.data, view, figure);
        }
        return allWritten;
    }

    int stoppedStatus(int signal, std::size_t notBegun) {
        err_ << kProgram << ": stopped by "
             << (signal == SIGINT    ? "SIGINT"
                 : signal == SIGTERM ? "SIGTERM"
                                     : "a signal")
             << "; " << notBegun << " data files not begun\n";
        // The shell's convention for a run ended by a signal: SIGINT, 2, gives 130 and SIGTERM,
        // 15, gives 143.
        return 128 + signal;
    }

private:
    bool refuse(std::size_t index, const std::string& reason) {
        out_.flush();  // keeps the two streams in argument order on a terminal
        err_ << kProgram << ": " << displayPath(settings_.dataFiles[index]) << ": " << reason
             << '\n';
        return false;
    }

    bool writeFigure(std::size_t index, const Evaluation& data, const ViewFigures& view,
                     const ViewFigure& figure) {
        const std::string& dataFile = settings_.dataFiles[index];
        const bool annotated = settings_.annotatedFigures;
        const std::string picture =
            annotated ? annotatedPictureName(figure) : std::string(figure.pictureName);
        // Only the file name of this path is kept and put under the figures directory. Data files
        // of the same name from different directories can therefore arrive at the same target,
        // which the claim below finds out.
        const fs::path name = fs::path(figureFilePath(dataFile, view.viewName, picture,
                                                      figureExtension(FigureFormat::Svg)))
                                  .filename();
        const std::string target = (fs::path(*settings_.figuresDirectory) / name).string();
        OutputVerdict verdict =
            places_.claim(places_.dataFileOwner(index), examineReplaceTarget(target));
        // Tested before the general refusal because here verdict.other is the data file whose
        // figure holds the place, and the message names it.
        if (verdict.kind == OutputVerdict::Kind::Taken)
            return refuse(index, "its figure " + displayPath(target) + " would replace that of " +
                                     displayPath(verdict.other));
        if (!verdict.allowed())
            return refuse(index, "Cannot write " + displayPath(target) + ": " +
                                     displayedMessage(verdict.reason, verdict.other));
        // Drops the last extension only: "hip.v2.svg" gives the title "hip.v2".
        const QString title = QString::fromUtf8(displayPath(name.string())).section(u'.', 0, -2);
        const QByteArray bytes =
            annotated ? annotatedFigureBytes(FigureFormat::Svg, designLook(figure),
                                             annotatedPicture(figure, data, inputs_),
                                             annotatedSurround(figure, data, inputs_), title)
                      : figureBytes(
                            FigureFormat::Svg, designLook(figure),
                            [&](Canvas& canvas) { figure.draw(canvas, data, inputs_); }, title);
        // Tested before the write, so that a failed drawing does not put an empty file in place of
        // an existing one.
        if (bytes.isEmpty())
            return refuse(index,
                          "Cannot write " + displayPath(target) + ": the picture cannot be drawn");
        const FileWriteResult written = writeFileAtomically(
            target, verdict.target, std::string_view(bytes.constData(), std::size_t(bytes.size())));
        if (!written.ok) return refuse(index, displayedMessage(written.message, target));
        out_ << displayPath(target) << '\n';
        return true;
    }

    const TableToolSettings& settings_;
    FigureInputs inputs_;
    OutputPlaces places_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

int runFigureJobs(const TableToolSettings& settings, char decimalSeparator,
                  const std::string& today, std::ostream& out, std::ostream& err,
                  const StopRequest& stop) {
    if (const auto problem = figuresDirectoryProblem(*settings.figuresDirectory)) {
        err << "oskaplot-table: Cannot write figures: " << *problem << '\n';
        return 1;
    }
    FigureRun run(settings, decimalSeparator, today, out, err);
    int status = 0;
    for (std::size_t i = 0; i < settings.dataFiles.size(); ++i) {
        // The signal is loaded once, so the test and the exit status agree. It is looked at
        // between data files, so a file already begun gets all its figures. Stopping at i = 2 of 5
        // files reports 3 not begun, and its status replaces an earlier 1.
        if (const int signal = stop.load(); signal != 0)
            return run.stoppedStatus(signal, settings.dataFiles.size() - i);
        if (!run.writeFiguresOf(i)) status = 1;
    }
    return status;
}

}  // namespace oskaplot
