// The menu's reports, from the command to the painted preview or the saved workbook. One day should take the
// same time however many transactions are stored, and a month's totals under a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "book.h"
#include "counter/counted_lines.h"
#include "counter/menu_reports.h"
#include "counter/win_tanggal.h"
#include "data/db_kontro.h"
#include "data/records.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/user_interface.h"
#include "platform/system/seam.h"
#include "reports/report_output.h"

namespace {

constexpr int kMonthOfSales = 8000;

/// Confirms each date dialog with this period, and names the export's file. Any box is a failure.
class Supervisor : public gui::ModalLoop, public UserInterface {
public:
    explicit Supervisor(Period period) : period_(period) {}

    void Run(gui::Form& form) override {
        auto& dialog = dynamic_cast<DialogWindow&>(form);
        if (auto* day = dynamic_cast<WinTanggal1*>(&dialog))
            day->dTanggal = period_.first;
        if (auto* days = dynamic_cast<WinTanggal2*>(&dialog)) {
            days->dTanggal1 = period_.first;
            days->dTanggal2 = period_.last;
        }
        dialog.EndDialog(1);
    }
    QString AskPath(const FileRequest&) override { return Ret_Dir("day.xlsx"); }
    Reply Show(const Box& box) override { qFatal("%s", qPrintable(box.text)); }

private:
    Period period_;
    Seam<gui::ModalLoop> loop_{*this};
    Seam<UserInterface> user_{*this};
};

/// An open data folder with that many transactions.
class Office {
public:
    explicit Office(int sales) {
        sys::SetProgramFolder(folder_.path());
        Dir_Current_Set(folder_.path());
        Dir_Report_Set(VU_LAYOUTS);
        const QString data = Ret_Dir_DB();
        Require(sys::MakeFolders(data));
        MakeBook(data, sales);
        MakeTable(data, InitDB_TotTra());
        MakeAndOpen(data, InitDB_KasAwl());
        MakeAndOpen(data, InitDB_MaUang(), 2, [](int i) -> Record {
            return {{"ID", i + 1}, {"KODE", i == 0 ? "IDR" : "USD"}, {"MU_KALI", true}};
        });
        for (const Area& area : {kSecuri, kTransa, kTranEx})
            Require(table::Use(sys::JoinPath(data, TableFileName(area)), area.Alias()));
        DBKontroGet().LoadData();
        UserActiveSet(1);
        ActiveRightsSet(QString(kRightCount, u'1'));
    }
    ~Office() { Require(table::CloseAll()); }

private:
    QTemporaryDir folder_{QDir::current().filePath("report-XXXXXX")};
};

/// Kept from one benchmark to the next of its size, for it takes long to make.
std::optional<Office> office;

void Report(benchmark::State& state, void (*command)(Window&), Period period, int sales) {
    if (!office || RecordCount(kTransa) != sales)
        office.emplace(sales);
    Supervisor supervisor(period);
    DialogWindow owner(nullptr, {"Owner", 100, 100, "Owner"});
    for (auto _ : state) {
        command(owner);
        QApplication::processEvents();
        delete owner.findChild<report::Preview*>();
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("CUPS_SERVER", "/dev/null");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    PEOpenEngine();

    const Period day{kFirstDay + 10, kFirstDay + 10};
    const Period month{kFirstDay, kFirstDay + kMonthOfSales / kSalesPerDay};
    for (const int sales : {5'000, 500'000}) {
        const auto add = [sales](const std::string& name, void (*command)(Window&), Period period) {
            benchmark::RegisterBenchmark((name + '/' + std::to_string(sales)).c_str(), Report, command,
                                         period, sales)
                ->Iterations(10)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        };
        add("DayDetail", Menu_CetakRincian, day);
        add("DayTotals", Menu_CetakTotal, day);
        add("DayCashPerUser", Menu_CetakLaporanKasPerUser, day);
        add("DayExport", Menu_ExportRincian, day);
        if (sales >= kMonthOfSales)
            add("MonthTotals", Menu_CetakTotal, month);
    }
    benchmark::RunSpecifiedBenchmarks();
    office.reset();
}
