// The backup at exit, with its window, beside `zip -6` on the same files; and the longest wait of a sale that
// another process stores again and again while a backup runs.
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QProcess>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "counter/daily_backup.h"
#include "counter/transaction_store.h"
#include "data/shared_tables.h"
#include "foundation/folders.h"
#include "foundation/globals.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const NoBoxes no_boxes;
    OpenBooks(kFiveYears);
    CloseAllDB();

    const QDir data(Ret_Dir_DB());
    const QString archive = QDir::current().filePath("yardstick.zip");
    QStringList arguments = {"-6", "-q", "-j", archive};
    for (const QString& table : ListDBFilesSet(data.entryList({"M_*.QZ2"})))
        arguments << data.filePath(table);

    const Job ours{[] { AutoBackup(nullptr); }};
    const Job zip{[&] { Require(QProcess::execute("zip", arguments) == 0, "zip to work"); },
                  [&] { QFile::remove(archive); }};
    const auto timings = TimeInTurns(1, {ours, zip});
    ReportRatio("The backup at exit, against zip -6", timings[0], timings[1], 1);

    const QString stop = QDir::current().filePath("stop");
    int ready[2], result[2];
    Require(pipe(ready) == 0 && pipe(result) == 0, "pipes");
    const pid_t seller = fork();
    Require(seller >= 0, "a second process");
    if (seller == 0) {
        OpenBooks(kFiveYears);
        const ThreeLineSale three_lines;
        Require(StoreSale(nullptr, three_lines.sale), "a first sale"); // what a first write costs is no wait
        Require(write(ready[1], "r", 1) == 1, "the start told");
        Duration longest{0, 0};
        while (!QFile::exists(stop)) {
            const Timing save = Time(1, {[&] { Require(StoreSale(nullptr, three_lines.sale), "the sale"); }});
            if (save.runs[0].wall > longest.wall)
                longest = save.runs[0];
        }
        Require(write(result[1], &longest, sizeof longest) == sizeof longest, "the figure told");
        _exit(0);
    }
    char started = 0;
    Require(read(ready[0], &started, 1) == 1, "the seller to start");
    AutoBackup(nullptr);
    QFile(stop).open(QIODevice::WriteOnly);
    Duration longest{};
    Require(read(result[0], &longest, sizeof longest) == sizeof longest, "the seller's figure");
    int status = 0;
    Require(waitpid(seller, &status, 0) == seller && WIFEXITED(status) && WEXITSTATUS(status) == 0,
            "the seller to end well");
    ReportTime("Longest wait of a sale elsewhere, during a backup", longest, 1000);
}
