// A receipt, from the layout file to the finished PDF file. It should take under 50 ms, however many
// transactions are stored.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "book.h"
#include "reports/crpe_print.h"

namespace {

void Receipt(benchmark::State& state) {
    if (!report::PrintingDevice().WritesFiles())
        return state.SkipWithError("it would print on a real printer");
    const int sales = int(state.range(0));
    const QTemporaryDir folder("receipt-XXXXXX");
    const QString path = QDir(folder.path()).absolutePath();
    sys::SetProgramFolder(path);
    MakeBook(path, sales);

    int id = 0;
    for (auto _ : state) {
        id = (id + 7919) % sales;
        if (CRPEPrint(nullptr, VU_LAYOUTS "/Form Transaksi.rpt", "Form transaksi", path, kToPrinter, false,
                      {{"KhususID", id + 1}, {"AktifUser", 1}, {"ProtectUser", true}}) != kReportPrinted)
            return state.SkipWithError("the receipt failed");
    }
}

BENCHMARK(Receipt)->Arg(500)->Arg(500'000)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("CUPS_SERVER", "/dev/null");
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    PEOpenEngine();
    benchmark::RunSpecifiedBenchmarks();
}
