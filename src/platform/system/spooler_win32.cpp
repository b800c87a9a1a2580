#include <windows.h>
#include <winspool.h>

#include <memory>

#include "platform/system/native_win32.h"
#include "platform/system/spooler.h"

namespace sys {
namespace {

using Printer = std::unique_ptr<void, decltype(&ClosePrinter)>;

Failure Refusal(Failure::Kind kind, const QString& printer, DWORD code) {
    return {kind, QString("Printer \"%1\": %2").arg(printer, WindowsErrorText(code))};
}

/// The error of the step that failed, or 0. The data go in one write, which succeeds only when the spooler
/// takes every byte; a document once started is always ended, and a port that fails the job says so then.
DWORD WriteDocument(HANDLE printer, const QString& title, const QByteArray& data) {
    std::wstring name = title.toStdWString();
    wchar_t raw[] = L"RAW";
    DOC_INFO_1W document{.pDocName = name.data(), .pOutputFile = nullptr, .pDatatype = raw};
    if (!StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document)))
        return PrintingError();
    SetLastError(0);
    DWORD error = 0;
    if (StartPagePrinter(printer)) {
        DWORD taken = 0;
        WritePrinter(printer, const_cast<char*>(data.data()), DWORD(data.size()), &taken);
        if (taken != DWORD(data.size()))
            error = PrintingError();
        if (!EndPagePrinter(printer) && !error)
            error = PrintingError();
    } else {
        error = PrintingError();
    }
    if (!EndDocPrinter(printer) && !error)
        error = PrintingError();
    return error;
}

} // namespace

Status Spooler::SendRaw(const QString& printer, const QString& title, const QByteArray& data) {
    std::wstring queue = printer.toStdWString();
    HANDLE opened = nullptr;
    if (!OpenPrinterW(queue.data(), &opened, nullptr)) {
        const DWORD error = PrintingError();
        if (error == RPC_S_SERVER_UNAVAILABLE)
            return Failure{Failure::Io, "The print server cannot be reached"};
        return Refusal(Failure::Missing, printer, error);
    }
    const Printer held(opened, ClosePrinter);
    if (const DWORD error = WriteDocument(opened, title, data))
        return Refusal(Failure::Io, printer, error);
    return {};
}

} // namespace sys
