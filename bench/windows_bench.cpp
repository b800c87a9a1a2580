// The Windows build under Wine beside the Linux build, on the same books and the same desktop, the two taking
// turns: the start of each installed program to its login window, worked from outside, and the jobs of
// timed_jobs, each build running its own copy of it.
//
// windows_bench WINE_RUN FOLDER JOBS: WINE_RUN runs a Windows program under the bench's Wine, FOLDER is the
// Windows program folder, and JOBS the Windows build of timed_jobs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "tests/counter/support/virtual_desktop.h"

namespace {

constexpr int kStarts = 10;
/// The login window is lower than the main window, whose title it has.
constexpr int kMainHeight = 600;

/// How one build is run: the command that starts the program, and the one before the arguments of
/// timed_jobs.
struct Build {
    QStringList program, jobs;
};

/// Wine's windows have no roles, so there the login window is known by its title and its height.
bool AtLogin(const VirtualDesktop& desktop) {
    const QString focused = desktop.Focused();
    return focused == "WinLogin" ||
           (focused.startsWith("VU-ROZID, Release") && desktop.FocusedFrame().height() < kMainHeight);
}

double TimeStart(const VirtualDesktop& desktop, const Build& build) {
    WaitUntil("the last start's end", [&] { return !AtLogin(desktop); });
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    desktop.Launch(process, build.program.first(), build.program.mid(1));
    WaitUntil("the login window", [&] { return AtLogin(desktop); });
    const double ms = timer.elapsed();
    process.kill();
    process.waitForFinished();
    return ms;
}

std::vector<double> TimeJob(const Build& build, const QString& job, int runs) {
    const QStringList command = build.jobs + QStringList{job, QString::number(runs)};
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(command.first(), command.mid(1));
    Require(process.waitForFinished(-1) && process.exitCode() == 0, "timed_jobs to work");
    std::vector<double> times;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            times.push_back(line.toDouble());
    Require(int(times.size()) == runs, "a time for each run");
    return times;
}

/// Each turn runs both builds, so that whatever else the machine does falls on both alike.
void Compare(const QString& what, const std::array<Build, 2>& builds, int turns,
             const std::function<std::vector<double>(const Build&)>& run) {
    std::array<Timing, 2> timings;
    for (int turn = 0; turn < turns; ++turn)
        for (int side = 0; side < 2; ++side)
            for (double ms : run(builds[side]))
                timings[side].runs.push_back({ms, 0});
    ReportBuilds(what, timings[0], timings[1]);
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    Require(arguments.size() == 4, "windows_bench WINE_RUN FOLDER JOBS");
    const QString books = Books(kFiveYears), windows = arguments[2];
    // Both programs work on the one data folder.
    Require(QFile::exists(windows + "/QZ2DB") || QFile::link(books + "/QZ2DB", windows + "/QZ2DB"),
            "the Windows program to share the books");

    // The desktop gives its programs the X platform, and the Windows program needs its own; the jobs run
    // offscreen.
    const QString& wine = arguments[1];
    const std::array<Build, 2> builds = {
        Build{{books + "/vu-rozid"}, {QCoreApplication::applicationDirPath() + "/timed_jobs"}},
        Build{{"env", "QT_QPA_PLATFORM=windows", wine, windows + "/vu-rozid.exe"}, {wine, arguments[3]}}};
    const VirtualDesktop desktop({1920, 1080});
    QProcess boot;
    desktop.Launch(boot, wine, {"wineboot", "--init"});
    Require(boot.waitForFinished(-1) && boot.exitCode() == 0, "Wine to be ready");

    Compare("Start to the login window", builds, kStarts,
            [&](const Build& build) { return std::vector{TimeStart(desktop, build)}; });
    const auto job = [](const QString& name, int runs) {
        return [=](const Build& build) { return TimeJob(build, name, runs); };
    };
    Compare("Storing a durable three-line sale", builds, 5, job("sale", 20));
    Compare("Rebuilding all indexes", builds, 3, job("index", 1));
    Compare("The backup at exit", builds, 3, job("backup", 1));
}
