// The installed program, worked from outside on a full-HD desktop: its start, and its memory after some
// sales.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "bench/support/books.h"
#include "bench/support/measure.h"
#include "data/tables.h"
#include "platform/system/clock.h"
#include "tests/counter/support/virtual_desktop.h"

namespace {

constexpr int kStarts = 15, kSales = 10;
/// The most days that the settings can keep.
constexpr int kMostDaysKept = 999;

class Program {
public:
    Program(const VirtualDesktop& desktop, const QString& folder) {
        desktop.Launch(process_, folder + "/vu-rozid");
        desktop.WaitFor("WinLogin");
    }
    ~Program() {
        process_.kill();
        process_.waitForFinished();
    }

    double CpuMilliseconds() const { return Status("schedstat").section(u' ', 0, 0).toDouble() / 1e6; }
    /// The most that was ever resident, with the shared libraries.
    double PeakMegabytes() const {
        return Status("status").section("VmHWM:", 1).section("kB", 0, 0).toDouble() / 1024;
    }

private:
    QString Status(const QString& name) const {
        QFile file(QString("/proc/%1/%2").arg(process_.processId()).arg(name));
        Require(file.open(QFile::ReadOnly), "the program to be running");
        return file.readAll();
    }

    QProcess process_;
};

Duration TimeStart(const VirtualDesktop& desktop, const QString& folder) {
    WaitUntil("the last start's end", [&] { return desktop.Focused() != "WinLogin"; });
    QElapsedTimer timer;
    timer.start();
    const Program program(desktop, folder);
    return {double(timer.elapsed()), program.CpuMilliseconds()};
}

void Sell(const VirtualDesktop& desktop, const QString& folder) {
    const auto receipts = [&] { return QDir(folder + "/Printouts", "*.pdf").count(); };
    const auto before = receipts();
    desktop.Press("h 1 0 0 F12 f 2 5 0 F12 g 7 5 F12 F10");
    desktop.WaitFor("Simpan?");
    desktop.Press("Return");
    WaitUntil("the receipt", [&] { return receipts() > before; });
    desktop.WaitFor("WinStart");
}

/// Sets the automatic clearing of the books, as if it had already run today.
void KeepDays(int days) {
    const auto settings =
        table::WorkArea::Open(TablePath(kFiveYears, kKontro), {.share = sys::Share::Exclusive});
    Require(settings);
    Require((*settings)->Put(u"SYS_AUTDEL", days));
    Require((*settings)->Put(u"HAPUS_DATA", sys::Today() - kMostDaysKept));
    Require((*settings)->Commit());
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const NoBoxes no_boxes;
    const QString busy = Books(kFiveYears), empty = Books(0);
    const VirtualDesktop desktop({1920, 1080});

    Timing with_books, without, clearing;
    for (int start = 0; start < kStarts; ++start) {
        with_books.runs.push_back(TimeStart(desktop, busy));
        without.runs.push_back(TimeStart(desktop, empty));
        KeepDays(kMostDaysKept);
        clearing.runs.push_back(TimeStart(desktop, busy));
        KeepDays(0);
    }
    ReportTime("Start to the login window", with_books.Median(), 500);
    ReportRatio("Start, against an empty data folder", with_books, without, kSameTime);
    ReportRatio("Start, clearing with nothing due, against none", clearing, with_books, kSameTime);

    const Program program(desktop, busy);
    desktop.Type(kLoginKeys);
    desktop.WaitFor("WinStart");
    for (int sale = 0; sale < kSales; ++sale)
        Sell(desktop, busy);
    ReportMegabytes("Memory at the counter, peak over ten sales", program.PeakMegabytes(), 80);
}
