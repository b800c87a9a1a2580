// What a file costs to write into a full folder: a restore's entries, and a receipt among many printouts.
#include <QApplication>
#include <QDir>
#include <QProcess>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "maintenance/restore.h"
#include "maintenance/zip.h"
#include "platform/system/files.h"
#include "reports/crpe_print.h"

namespace {

constexpr int kFewEntries = 1'000, kManyEntries = 20'000;
constexpr int kFewPrintouts = 5'000, kManyPrintouts = 100'000;

/// A backup of the two tables that every restore needs and `entries` less of other small tables.
QString Backup(int entries) {
    const QString archive = QDir::current().filePath(QString("backup%1.zip").arg(entries));
    const QString script = R"(
import sys, zipfile
archive, entries, settings, counters = sys.argv[1], int(sys.argv[2]), *sys.argv[3:]
table = open(counters, "rb").read()
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
    z.write(settings, "M_KONTRO.QZ2")
    z.write(counters, "M_TABLID.QZ2")
    for number in range(entries - 2): z.writestr("M_%05d.QZ2" % number, table))";
    Require(QProcess::execute("python3", {"-c", script, archive, QString::number(entries),
                                          TablePath(500, kKontro), TablePath(500, kTablID)}) == 0,
            "python3 to write the archive");
    return archive;
}

/// The restore's own work on the archive: the check, then the unpacking into an emptied data folder, done
/// `repeats` times into folders of their own. Both sides of the ratio write as many files in a run, each with
/// its two syncs, so that the other writes of the machine fall on them alike.
Job Restore(int entries, int repeats) {
    const QString archive = Backup(entries);
    const auto folder = [=](int repeat) {
        return QDir::current().filePath(QString("restored%1-%2").arg(entries).arg(repeat));
    };
    return {[=] {
                for (int repeat = 0; repeat < repeats; ++repeat) {
                    const auto members = CheckBackup(archive);
                    Require(members);
                    Require(ZipUncompress(nullptr, archive, members->restored, folder(repeat)),
                            "the unpacking to work");
                }
            },
            [=] {
                for (int repeat = 0; repeat < repeats; ++repeat) {
                    QDir(folder(repeat)).removeRecursively();
                    QDir().mkpath(folder(repeat));
                }
                // The removals reach the disk now, not with the first file that the restore syncs.
                Require(sys::Disk().SyncFolder(QDir::currentPath()));
            }};
}

/// Books of so many sales whose printouts folder already holds so many files.
int BooksWithPrintouts(int sales, int printouts) {
    const QString folder = Books(sales) + "/Printouts";
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        for (int number = 0; number < printouts; ++number)
            QFile(QString("%1/2020-01-01 %2 Nota.pdf").arg(folder).arg(number, 6, 10, QChar(u'0')))
                .open(QFile::WriteOnly);
    }
    return sales;
}

Timing PerEntry(Timing timing, int entries) {
    for (Duration& run : timing.runs)
        run = {run.wall / entries, run.cpu / entries};
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const NoBoxes no_boxes;
    PEOpenEngine();
    Require(report::PrintingDevice().WritesFiles(), "no real printer");

    constexpr int kFewRepeats = kManyEntries / kFewEntries;
    const auto restores = TimeInTurns(5, {Restore(kManyEntries, 1), Restore(kFewEntries, kFewRepeats)});
    ReportRatio("A restore of 20,000 files, each, against 1,000", PerEntry(restores[0], kManyEntries),
                PerEntry(restores[1], kFewEntries * kFewRepeats), kSameTime);

    // Books of their own, alike but for their printouts.
    const auto receipts = TimeInTurns(100, {Receipts(BooksWithPrintouts(1'001, kManyPrintouts)),
                                            Receipts(BooksWithPrintouts(1'000, kFewPrintouts))});
    ReportRatio("A receipt among 100,000 printouts, against 5,000", receipts[0], receipts[1], kSameTime);
}
