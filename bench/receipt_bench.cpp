// A receipt, from the stored sale to the finished PDF file.
#include <QApplication>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "reports/crpe_print.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const NoBoxes no_boxes;
    PEOpenEngine();
    Require(report::PrintingDevice().WritesFiles(), "no real printer");

    const auto timings = TimeInTurns(100, {Receipts(kFiveYears), Receipts(500)});
    ReportTime("A receipt", timings[0].Median(), 50);
    ReportRatio("A receipt, against 500 stored transactions", timings[0], timings[1], kSameTime);
}
