// The rebuild of all indexes, with its window, beside SQLite building the same ones.
#include <QApplication>

#include "bench/support/measure.h"
#include "bench/support/sqlite_books.h"
#include "maintenance/indexes.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const NoBoxes no_boxes;
    SqliteBooks sqlite;
    OpenBooks(kFiveYears);

    const Job ours{[] { Indexes_Create(nullptr, /*all=*/true, /*no_erase=*/false, /*automatic=*/true); }};
    const Job theirs{[&] { sqlite.BuildIndexes(Indexes_Files()); },
                     [&] { sqlite.DropIndexes(Indexes_Files()); }};
    const auto timings = TimeInTurns(3, {ours, theirs});
    ReportRatio("Rebuilding all indexes, against SQLite", timings[0], timings[1], 1);
}
