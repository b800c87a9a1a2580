// A three-line sale, from the lines in memory to the disk, and a durable change of it, each beside SQLite
// storing the same rows in one transaction. A change is durable once its journal's removal is synced, so its
// yardstick syncs the folder after its journal's deletion too.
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

    // The last sale stored, in both: each change alters its first line, removes its second and adds one,
    // and gives it another note, so that it keeps three lines.
    const table::RecNo record = kTransa->Record();
    const int id = kTransa.Int("ID");
    Sale change{record, three_lines.customer, {}, {}};
    int changes = 0;
    const auto reopen = [&] {
        Require(VOGoto(kTransa, record), "the sale to be there");
        change.lines = ReopenSale(nullptr);
        change.lines[0].mu_dari_n += 1;
        change.lines[1].hapus = true;
        change.lines.push_back(RandomLine(++changes));
        change.note = QString("change %1").arg(changes);
    };
    const auto ours_changed = [&] { Require(StoreSale(nullptr, change), "the change to be stored"); };
    // Each with the condition of its index, so that SQLite can use it.
    const QString header_of = QString("ID = %1 AND %2").arg(id).arg(SqliteBooks::kComplete);
    const QString live_line =
        QString("SELECT %2(rowid) FROM M_TRANEX WHERE TRANSA_ID = %1 AND TRANSA_ID <> 0 AND "
                "TGL_HAPUS IS NULL AND DBF_VLD = 'MTST'")
            .arg(id);
    const auto theirs_changed = [&] {
        sqlite.Run("BEGIN");
        sqlite.Run(QString("UPDATE M_TRANSA SET CATATAN = 'change %1', MU_DARIN01 = MU_DARIN01 + 100, "
                           "UBAH_OLEH = 1 WHERE %2")
                       .arg(changes)
                       .arg(header_of));
        sqlite.Run(QString("UPDATE M_TRANEX SET MU_DARI_N = MU_DARI_N + 100 WHERE rowid = (%1)")
                       .arg(live_line.arg("max")));
        sqlite.Run(QString("UPDATE M_TRANEX SET TGL_HAPUS = '20240315' WHERE rowid = (%1)")
                       .arg(live_line.arg("min")));
        sqlite.Insert(kTranEx, LineRecord(id, RandomLine(changes)));
        sqlite.Run("COMMIT");
    };
    sqlite.Run("PRAGMA synchronous = EXTRA");
    const auto timed_changes =
        TimeInTurns(300, {{ours_changed, reopen}, {theirs_changed, [&] { ++changes; }}});
    ReportRatio("Changing a three-line sale durably, against SQLite", timed_changes[0], timed_changes[1],
                1.0);
}
