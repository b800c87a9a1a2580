// A three-line sale, from the lines in memory to the disk, beside SQLite storing the same rows in one
// transaction.
#include <QCoreApplication>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "bench/support/sqlite_books.h"
#include "data/table_access.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const NoBoxes no_boxes;
    SqliteBooks sqlite;
    OpenBooks(kFiveYears);

    const ThreeLineSale three_lines;
    const Sale& sale = three_lines.sale;
    const auto ours = [&] { Require(StoreSale(nullptr, sale), "the sale to be stored"); };

    Record header;
    const auto read_our_header = [&] {
        header.clear();
        for (const table::Field& field : kTransa->Fields())
            header.emplace_back(field.name, *kTransa->Get(field.name));
    };
    const auto theirs = [&] {
        sqlite.Run("BEGIN");
        sqlite.Insert(kTransa, header);
        for (const ExchangeLine& line : sale.lines)
            sqlite.Insert(kTranEx, LineRecord(kTransa.Int("ID"), line));
        sqlite.Run("COMMIT");
    };

    const auto timings = TimeInTurns(300, {{ours}, {theirs, read_our_header}});
    ReportRatio("Storing a three-line sale, against SQLite", timings[0], timings[1], 1.5);
}
