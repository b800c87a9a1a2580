// A three-line sale, from the lines in memory to the disk, beside SQLite storing the same rows in one
// transaction with its default journal and full syncs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "book.h"
#include "counter/transaction_store.h"
#include "data/db_kontro.h"

namespace {

constexpr int kSales = 300;

void OurSale(benchmark::State& state) {
    const QTemporaryDir folder(QDir::current().filePath("sale-XXXXXX"));
    MakeAndOpen(folder.path(), InitDB_TablID());
    MakeAndOpen(folder.path(), InitDB_Transa());
    MakeAndOpen(folder.path(), InitDB_TranEx());
    DBKontroGet().dAktif = Date(2024, 3, 15);
    BASPelanggan customer;
    customer.Reset();
    const Sale sale{0, customer, "note", std::vector<ExchangeLine>(3, {"USD", 100, 15000, "IDR", 1'500'000})};

    for (auto _ : state)
        StoreSale(nullptr, sale);
    Require(table::CloseAll());
}

void SqliteSale(benchmark::State& state) {
    const QTemporaryDir folder(QDir::current().filePath("sale-XXXXXX"));
    sqlite3* opened = nullptr;
    sqlite3_open(qPrintable(folder.filePath("sales.sqlite")), &opened);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
    const auto run = [opened](const char* sql) {
        if (sqlite3_exec(opened, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(opened));
    };
    run(R"(PRAGMA synchronous = FULL;
           CREATE TABLE header(id INTEGER PRIMARY KEY, day, time, note, received, paid);
           CREATE INDEX by_day ON header(day);
           CREATE INDEX by_time ON header(day, time);
           CREATE INDEX by_note ON header(upper(note), day, time);
           CREATE TABLE line(header, source, received, rate, target, paid);
           CREATE INDEX by_header ON line(header))");

    for (auto _ : state) {
        run(R"(BEGIN;
               INSERT INTO header VALUES (NULL, '20240315', time(), 'note', 30000, 450000000);
               INSERT INTO line SELECT (SELECT max(id) FROM header), 'USD', 10000, 15000, 'IDR', 150000000
                                FROM (VALUES (1), (2), (3));
               COMMIT)");
    }
}

BENCHMARK(OurSale)->Iterations(kSales)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteSale)->Iterations(kSales)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const QCoreApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
