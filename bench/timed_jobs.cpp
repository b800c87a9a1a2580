// timed_jobs JOB RUNS: times one job of the program on the books of the current folder, RUNS times, and
// prints the wall time of each run in milliseconds, one a line. It is built for Linux and for Windows, so
// that windows_bench can time the same steps of both builds on the same books.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <map>

#include "bench/support/books.h"
#include "counter/daily_backup.h"
#include "data/shared_tables.h"
#include "foundation/directories.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "maintenance/backup_files.h"
#include "maintenance/indexes.h"
#include "platform/system/files.h"

namespace {

/// Opens the books for the job, and gives its timed step.
using OpenJob = std::function<std::function<void()>()>;

const std::map<QString, OpenJob> kJobs = {
    {"sale",
     [] {
         OpenBooks(kFiveYears);
         return [three_lines = std::make_shared<const ThreeLineSale>()] {
             Require(StoreSale(nullptr, three_lines->sale), "the sale to be stored");
         };
     }},
    {"index",
     [] {
         OpenBooks(kFiveYears);
         return [] { Indexes_Create(nullptr, /*all=*/true, /*no_erase=*/false, /*automatic=*/true); };
     }},
    {"backup",
     [] {
         OpenBooks(kFiveYears);
         CloseAllDB();
         // The tables that the start finds.
         ListDBFilesSet(VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles)));
         return [] { AutoBackup(nullptr); };
     }},
};

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const NoBoxes no_boxes;
    const QStringList arguments = application.arguments();
    Require(arguments.size() == 3 && kJobs.contains(arguments[1]), "timed_jobs sale|index|backup RUNS");

    const auto job = kJobs.at(arguments[1])();
    for (int run = arguments[2].toInt(); run > 0; --run) {
        QElapsedTimer timer;
        timer.start();
        job();
        std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }
    // As the program leaves them, or the next start would find an index to rebuild.
    DBSharedClose();
    CloseAllDB();
}
