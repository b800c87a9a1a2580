// The menu's reports, from the command to the painted preview or the saved workbook.
#include <QApplication>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "counter/counted_lines.h"
#include "counter/menu_reports.h"
#include "counter/win_tanggal.h"
#include "foundation/folders.h"
#include "platform/system/clock.h"
#include "reports/report_output.h"

namespace {

constexpr int kRuns = 15;
constexpr int kMonthOfSales = 8000;

/// Confirms each date dialog with this period, and names the export's file.
class Supervisor : public gui::ModalLoop, public NoBoxes {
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

private:
    Period period_;
    Seam<gui::ModalLoop> loop_{*this};
};

Job Report(Window& owner, void (*command)(Window&), Period period, int sales) {
    const auto run = [&owner, command, period] {
        Supervisor supervisor(period);
        command(owner);
        QApplication::processEvents();
        delete owner.findChild<report::Preview*>();
    };
    return {run, [sales] { OpenBooks(sales); }};
}

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const NoBoxes no_boxes;
    PEOpenEngine();
    DialogWindow owner(nullptr, {"Owner", 100, 100, "Owner"});

    const Date yesterday = sys::Today() - 1;
    const std::pair<QString, void (*)(Window&)> reports[] = {{"details", Menu_CetakRincian},
                                                             {"totals", Menu_CetakTotal},
                                                             {"cash per user", Menu_CetakLaporanKasPerUser},
                                                             {"export", Menu_ExportRincian}};
    for (const auto& [name, command] : reports) {
        const Period day{yesterday, yesterday};
        const auto timings =
            TimeInTurns(kRuns, {Report(owner, command, day, kFiveYears), Report(owner, command, day, 5000)});
        ReportRatio("A day's " + name + ", against 5,000 transactions", timings[0], timings[1], kSameTime);
    }
    const Period month{yesterday - kMonthOfSales / kSalesPerDay, yesterday};
    ReportTime("A month's totals", Time(kRuns, Report(owner, Menu_CetakTotal, month, kFiveYears)).Median(),
               1000);
}
