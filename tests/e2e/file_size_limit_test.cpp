// The program under a file-size limit (ulimit -f): each of its writes that does not fit fails
// with "File too large" and the path, as on a full disk, and the program lives on. The program
// runs in a forked child, so the limit hits only that child; the child tells each write's
// outcome through a pipe, which the limit does not cover.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "core/analysis/data_file_analysis.h"
#include "core/output/figure_file.h"
#include "core/report/report_inputs.h"
#include "core/table/table_file.h"
#include "report/study_report_files.h"
#include "windows/main/start_places.h"

namespace oskaplot {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr rlim_t kLimit = 1000;  // below every output written here

// The messages of the program's writers, each written past the limit.
std::vector<std::string> writeEveryOutput(const fs::path& dir) {
    std::vector<std::string> messages;
    const QString settings = QString::fromStdString((dir / "oskaplot.ini").string());
    // The window names the settings file's path beside the reason.
    messages.push_back(
        (dir / "oskaplot.ini").string() + ": " +
        writeSettingsFile(settings, QByteArray("/") + QByteArray(2000, 'd')).toStdString());
    const std::string dataFile = (dir / "P1.dat").string();
    const AnalysedFile file = analyseDataFile(dataFile, Settings{});
    messages.push_back(writeTableFile(file.data, '.').message);
    messages.push_back(
        writeFigureFile(dataFile, dir / "P1-figure.svg", std::string(4000, 'f')).message);
    const ReportAnalysis analysis =
        analyseReportInputs({dataFile}, Settings{}, ReportOptions{}, dir.string());
    const StudyReport report = buildStudyReport(analysis.inputs, ReportOptions{});
    const StudyReportFiles written =
        writeStudyReport(report, ReportRendering{}, {dir / "report.pdf", dir / "f", {dataFile}});
    for (const ReportFileResult& result : written.files)
        messages.push_back(result.ok
                               ? std::string("written ") + result.path.string()
                               : "Cannot write " + result.path.string() + ": " + result.reason);
    return messages;
}

TEST(ProgramUnderFileSizeLimit, EveryWriteFailsWithItsPathAndTheProgramGoesOn) {
    char pattern[] = "/tmp/oskaplot-fsize-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    fs::copy_file(fs::path(OSKAPLOT_EXAMPLES_DIR) / "P1.dat", dir / "P1.dat");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const rlimit limit{kLimit, kLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        alarm(60);  // a hang ends as SIGALRM
        static char name[] = "oskaplot";
        static char* argv[] = {name, nullptr};
        const int status = runProgram(1, argv, [&](QWidget&) {
            for (const std::string& message : writeEveryOutput(dir)) {
                const std::string line = message + "\n";
                if (write(pipeEnds[1], line.data(), line.size()) < 0) _exit(125);
            }
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
        _exit(status);
    }
    close(pipeEnds[1]);
    std::string told;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << told;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::vector<std::string> outputs = {"oskaplot.ini", "P1.tab", "P1-figure.svg",
                                              "report.pdf", "f/report-figure-1-head-x.svg"};
    for (const std::string& output : outputs) {
        EXPECT_THAT(told, HasSubstr((dir / output).string() + ": File too large")) << output;
        EXPECT_FALSE(fs::exists(dir / output)) << output;
    }
    EXPECT_THAT(told, ::testing::Not(HasSubstr("written "))) << told;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace oskaplot
