// The backup at exit, with its window, beside `zip -6` on the same files; and the longest wait of a sale that
// another process stores again and again while a backup runs: of five years, of five years read and written
// as slowly as through a share of 100 Mbit/s, and of twenty years; with what the backup read under its hold.
#include <atomic>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "counter/daily_backup.h"
#include "counter/transaction_store.h"
#include "data/books_hold.h"
#include "data/shared_tables.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "tests/data/support/watched_disk.h"

namespace {

/// A share of 100 Mbit/s, in bytes a second.
constexpr qint64 kShareSpeed = 11'000'000;

/// A user at the other computer, who answers Yes whenever a sale asks whether to try again, so that a wait
/// beyond the sale's bound still counts whole; any other box ends the benchmark.
class PatientUser : public UserInterface {
public:
    Reply Show(const Box& box) override {
        if (box.kind != Box::Question)
            qFatal("%s", qPrintable(box.text));
        return Reply::Yes;
    }

private:
    Seam<UserInterface> seam_{*this};
};

struct Waits {
    Duration longest;     ///< of a sale elsewhere
    double held = 0;      ///< the longest hold of the books, in milliseconds
    qint64 heldBytes = 0; ///< what the backup read under its holds
};

/// A second process stores one sale after another on the books of `sales` while the backup at exit runs;
/// `pace` slows all the backup's reads and writes, as a share of that speed would.
Waits WaitsDuringABackup(int sales, qint64 pace = 0) {
    OpenBooks(sales);
    CloseAllDB();
    const QString stop = QDir::current().filePath("stop");
    QFile::remove(stop);
    int ready[2], result[2];
    Require(pipe(ready) == 0 && pipe(result) == 0, "pipes");
    const pid_t seller = fork();
    Require(seller >= 0, "a second process");
    if (seller == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // a benchmark that fails leaves no seller behind
        const PatientUser user;
        OpenBooks(sales);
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
    // A seller that ends early gives the pipes' end, not a wait for ever.
    close(ready[1]);
    close(result[1]);
    char started = 0;
    Require(read(ready[0], &started, 1) == 1, "the seller to start");
    Waits waits;
    {
        WatchedDisk disk;
        QElapsedTimer held;
        std::atomic<qint64> moved = 0; // read and written by the backup, from any of its threads
        disk.SetWatch([&](const WatchedDisk::Event& event) {
            if (event.call == WatchedDisk::Call::Read || event.call == WatchedDisk::Call::Write)
                moved += event.length;
            if (event.offset != kBooksHoldByte)
                return;
            if (event.call == WatchedDisk::Call::Lock && event.kind == sys::LockKind::Exclusive) {
                held.start();
            } else if (event.call == WatchedDisk::Call::Unlock && held.isValid()) {
                waits.held = std::max(waits.held, held.nsecsElapsed() / 1e6);
                held.invalidate();
            }
        });
        disk.Pace(pace);
        QElapsedTimer backup;
        backup.start();
        AutoBackup(nullptr);
        disk.SetWatch({});
        // A pace that slowed nothing would give the fast disk's figure under the share's name.
        Require(pace == 0 || backup.nsecsElapsed() >= 0.9e9 * double(moved.load()) / double(pace),
                "the backup to take as long as the share's speed makes it");
        waits.heldBytes = disk.BytesReadFrozen();
    }
    QFile(stop).open(QIODevice::WriteOnly);
    Require(read(result[0], &waits.longest, sizeof waits.longest) == sizeof waits.longest,
            "the seller's figure");
    int status = 0;
    Require(waitpid(seller, &status, 0) == seller && WIFEXITED(status) && WEXITSTATUS(status) == 0,
            "the seller to end well");
    for (int end : {ready[0], result[0]})
        close(end);
    return waits;
}

} // namespace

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

    const Waits today = WaitsDuringABackup(kFiveYears);
    ReportTime("Longest wait of a sale elsewhere, during a backup", today.longest, 1000);
    const Waits slow = WaitsDuringABackup(kFiveYears, kShareSpeed);
    ReportTime("The same, read and written at 11 MB/s", slow.longest, 1000);
    const Waits twenty = WaitsDuringABackup(4 * kFiveYears);
    ReportTime("The same, during a backup of twenty years", twenty.longest, 1000);
    for (const auto& [what, waits] :
         {std::pair{"five years", today}, {"at 11 MB/s", slow}, {"twenty years", twenty}})
        ReportMegabytes(QString("Read under the hold, %1 (%2 ms held)").arg(what).arg(waits.held, 0, 'f', 0),
                        waits.heldBytes / 1e6, 16);
}
