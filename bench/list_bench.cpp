// Filling, sorting and searching a list that is on screen, and how each grows with the number of rows.

#include <QApplication>
#include <QRandomGenerator>

#include "bench/support/measure.h"
#include "ui/lists/list_view.h"

namespace {

constexpr int kRows = 100'000;
/// Four times the rows take 4.5 times as long at n log n. The rest is room for the processor's caches.
constexpr double kFourfold = 4.5 * kSameTime;

struct SalesList : ListView {
    SalesList() {
        NewLVColumn("NAME", "Name", 20);
        NewLVColumn("DAY", "Day", 8);
        NewLVColumn("AMOUNT", "Amount", 12, kColumnRight);
        AddLVRecNoColumn();
        resize(640, 480);
        show();
    }

    void Fill(int rows) {
        QRandomGenerator random(1);
        DeleteAll();
        for (int record = 1; record <= rows; ++record) {
            AddItem({{"NAME", "Customer " + QString::number(random.generate())},
                     {"DAY", Date(2024, 1, 1) + random.bounded(365)},
                     {"AMOUNT", Decimal::FromUnits(random.generate(), 2)},
                     {kRecNoKey, record}});
        }
        QApplication::processEvents();
    }
};

void Report(const QString& what, const std::function<void(SalesList&, int rows)>& work) {
    SalesList small, large;
    small.Fill(kRows);
    large.Fill(4 * kRows);
    const auto timings = TimeInTurns(5, {{[&] { work(small, kRows); }}, {[&] { work(large, 4 * kRows); }}});
    ReportTime(what + " a list of 100,000 rows", timings[0].Median(), 1000);
    ReportRatio(what + " 400,000 rows, against 100,000", timings[1], timings[0], kFourfold);
}

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    Report("Filling", &SalesList::Fill);
    Report("Sorting", [](SalesList& list, int) {
        list.Sorting("NAME");
        list.Sorting("AMOUNT");
        QApplication::processEvents();
    });
    Report("Searching", [](SalesList& list, int) {
        const Value last = list.aDataLV().back().cells.front();
        list.FindValueEx(last, "NAME", {.partial = true, .ignore_case = true});
        QApplication::processEvents();
    });
}
