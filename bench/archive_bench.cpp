// The backup at exit, beside `zip -6` on the same table.

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/system/archive.h"
#include "platform/system/files.h"

namespace {

constexpr int kRecords = 200'000;

/// Fixed-width records of counters, dates, amounts and mostly blank texts.
QByteArray SalesLikeTable() {
    QRandomGenerator random(1);
    const char* currencies[] = {"USD", "SGD", "EUR", "JPY", "AUD"};
    QByteArray table;
    for (int id = 1; id <= kRecords; ++id) {
        const int amount = random.bounded(1, 500) * 10;
        const int rate = random.bounded(9'000, 17'000);
        table +=
            QString::asprintf(" %10d%08d%02d:%02d:%02d%-10s%15d.00%12d.0000%15d.00%-120s", id,
                              20240000 + id / 400, random.bounded(24), random.bounded(60), random.bounded(60),
                              currencies[random.bounded(5)], amount, rate, amount * rate, "KASIR")
                .toLatin1();
    }
    return table;
}

void TimeBackup(benchmark::State& state, bool (*pack)(const QString& archive, const QString& table)) {
    const QTemporaryDir folder("archive_bench");
    const QString table = folder.filePath("table"), archive = folder.filePath("day.zip");
    if (!sys::ReplaceFile(table, SalesLikeTable()))
        state.SkipWithError("Cannot write the table");
    for (auto _ : state) {
        QFile::remove(archive);
        if (!pack(archive, table))
            state.SkipWithError("Cannot pack");
    }
    state.counters["bytes"] = double(QFile(archive).size());
}

bool Ours(const QString& archive, const QString& table) {
    return bool(sys::WriteArchive(archive, {table}));
}

bool Zip6(const QString& archive, const QString& table) {
    return QProcess::execute("zip", {"-6", "-q", "-j", archive, table}) == 0;
}

BENCHMARK_CAPTURE(TimeBackup, ours, Ours)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TimeBackup, zip_6, Zip6)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
