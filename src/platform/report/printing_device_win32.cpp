#include <windows.h>
#include <winspool.h>

#include <QtPrintSupport/private/qprintengine_win_p.h>
#include <QPrinter>
#include <vector>

#include "platform/report/output.h"
#include "platform/report/printing_device.h"
#include "platform/system/native_win32.h"

namespace report {
namespace {

/// The spooler's driver and port of a printer; empty for one that it does not have.
std::pair<QString, QString> DriverAndPort(const QString& name) {
    std::wstring wide = name.toStdWString();
    HANDLE printer = nullptr;
    if (!OpenPrinterW(wide.data(), &printer, nullptr))
        return {};
    DWORD size = 0;
    GetPrinterW(printer, 2, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    std::pair<QString, QString> found;
    if (GetPrinterW(printer, 2, buffer.data(), size, &size)) {
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        found = {QString::fromWCharArray(info->pDriverName), QString::fromWCharArray(info->pPortName)};
    }
    ClosePrinter(printer);
    return found;
}

/// Qt's engine keeps what is drawn on a page and draws it on the device only when the page ends, in
/// its own time; this has it drawn now.
struct PageDrawer : QAlphaPaintEngine {
    static void DrawKept(QAlphaPaintEngine& engine) { (engine.*&PageDrawer::flushAndInit)(false); }
};

} // namespace

// The spooler's own names; for a printer that it does not have, those of the system's list of devices.
QString PrintingDevice::Driver() const {
    if (WritesFiles())
        return "PDF";
    const QString driver = DriverAndPort(name_).first;
    return driver.isEmpty() ? "winspool" : driver;
}

QString PrintingDevice::Port() const {
    if (WritesFiles())
        return "FILE:";
    const QString port = DriverAndPort(name_).second;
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
