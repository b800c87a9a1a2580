// The backup at exit, with its window, beside `zip -6` on the same files.
#include <QApplication>
#include <QDir>
#include <QProcess>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "counter/daily_backup.h"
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
}
