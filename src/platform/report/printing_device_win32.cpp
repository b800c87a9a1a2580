#include <windows.h>
#include <winspool.h>

#include <QtPrintSupport/private/qprintengine_win_p.h>
#include <QPrinter>
#include <vector>

#include "platform/report/output.h"
#include "platform/report/printing_device.h"
#include "platform/system/native_win32.h"
#include "platform/system/spooler_win32.h"

namespace report {
namespace {

/// The spooler's driver and port of a printer; empty for one that it does not have.
std::pair<QString, QString> DriverAndPort(const QString& name) {
    sys::SpoolerCalls& calls = sys::TheSpoolerCalls();
    std::wstring wide = name.toStdWString();
    HANDLE printer = nullptr;
    if (!calls.Open(wide.data(), &printer))
        return {};
    const std::vector<BYTE> details = sys::DetailsOf(calls, printer);
    calls.Close(printer);
    if (details.empty())
        return {};
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(details.data());
    return {QString::fromWCharArray(info->pDriverName), QString::fromWCharArray(info->pPortName)};
}

/// Qt's engine keeps what is drawn on a page and draws it on the device only when the page ends, in
/// its own time; this has it drawn now.
struct PageDrawer : QAlphaPaintEngine {
    static void DrawKept(QAlphaPaintEngine& engine) { (engine.*&PageDrawer::flushAndInit)(false); }
};

} // namespace

// The spooler's own names; for a printer that it does not have, or whose server did not answer, those of
// the system's list of devices.
QString PrintingDevice::Driver() const {
    if (WritesFiles())
        return "PDF";
    const QString driver = server_ ? DriverAndPort(name_).first : QString();
    return driver.isEmpty() ? "winspool" : driver;
}

QString PrintingDevice::Port() const {
    if (WritesFiles())
        return "FILE:";
    const QString port = server_ ? DriverAndPort(name_).second : QString();
    return port.isEmpty() ? "NUL:" : port;
}

// Qt ends the document without looking at the spooler's answer, in which a printer that fails the job
// says so. Ended here first, the document is gone when Qt ends it again.
Status PrintingDevice::EndJob(QPainter& painter, QPrinter& printer) const {
    const auto* engine = dynamic_cast<QWin32PrintEngine*>(printer.printEngine());
    if (!engine)
        return EndPainting(painter);
    const HDC device = engine->getDC();
    PageDrawer::DrawKept(*const_cast<QWin32PrintEngine*>(engine));
    SetLastError(0);
    const bool taken = EndPage(device) > 0 && EndDoc(device) > 0;
    const DWORD error = sys::PrintingError();
    VU_TRY(EndPainting(painter));
    if (taken)
        return {};
    return Failure{Failure::Io, QString("Printer \"%1\": %2").arg(name_, sys::WindowsErrorText(error))};
}

} // namespace report
