// A receipt, from the layout file to the finished PDF file. It should take under 50 ms, however many
// transactions are stored.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "data/index_definitions.h"
#include "data/tables.h"
#include "platform/system/files.h"
#include "platform/table/work_area.h"
#include "reports/crpe_print.h"

namespace {

using Record = std::vector<std::pair<QString, Value>>;

constexpr int kLinesPerSale = 2;
constexpr int kSalesPerDay = 300;

void Require(const auto& outcome) {
    if (!outcome)
        qFatal("%s", qPrintable(outcome.Error().text));
}

void MakeTable(const QString& folder, const InitDBTable& definition, int records,
               const std::function<Record(int)>& record) {
    const QString path = sys::JoinPath(folder, definition.FileName());
    Require(table::Create(path, definition.TableStruct()));
    const auto opened = table::WorkArea::Open(path, {.share = sys::Share::Exclusive});
    Require(opened);
    table::WorkArea& area = **opened;
    for (int i = 0; i < records; ++i) {
        Require(area.Append());
        for (const auto& [field, value] : record(i))
            Require(area.Put(field, value));
    }
    std::vector<table::Tag> tags;
    for (const IndexOrder& order : DBIndex::For(definition.TableAlias()))
        tags.push_back(order.ToTag());
    if (!tags.empty())
        Require(area.CreateTags(tags));
    Require(area.Commit());
}

void MakeBook(const QString& folder, int sales) {
    MakeTable(folder, InitDB_Kontro(), 1, [](int) -> Record {
        return {{"NAMA", "Valas Sentosa"},
                {"ALAMAT", "Jl. Merdeka 1, Jakarta"},
                {"NPWP", "01.234.567.8-901.000"}};
    });
    MakeTable(folder, InitDB_Securi(), 1, [](int) -> Record { return {{"ID", 1}, {"USER", "SARI"}}; });
    MakeTable(folder, InitDB_Transa(), sales, [](int i) -> Record {
        return {{"ID", i + 1},
                {"TANGGAL", Date(2020, 1, 1) + i / kSalesPerDay},
                {"PUKUL", "10:30:00"},
                {"INPUT_OLEH", 1},
                {"DBF_VLD", "MTST"}};
    });
    MakeTable(folder, InitDB_TranEx(), sales * kLinesPerSale, [](int i) -> Record {
        return {{"TRANSA_ID", i / kLinesPerSale + 1},
                {"MU_DARI", "USD"},
                {"MU_DARI_N", 100},
                {"MU_KURS", 15250},
                {"MU_KE", "IDR"},
                {"MU_KE_N", 1525000},
                {"DBF_VLD", "MTST"}};
    });
}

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
