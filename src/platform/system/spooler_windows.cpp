#include <windows.h>
#include <winspool.h>

#include <memory>

#include "platform/system/native_windows.h"
#include "platform/system/spooler.h"

namespace sys {
namespace {

using Printer = std::unique_ptr<void, decltype(&ClosePrinter)>;

Failure Refusal(Failure::Kind kind, const QString& printer, DWORD code) {
    return {kind, QString("Printer \"%1\": %2").arg(printer, WindowsErrorText(code))};
}

/// The error of the step that failed, or 0.
DWORD WriteDocument(HANDLE printer, const QString& title, const QByteArray& data) {
    std::wstring name = title.toStdWString();
    wchar_t raw[] = L"RAW";
    DOC_INFO_1W document{.pDocName = name.data(), .pOutputFile = nullptr, .pDatatype = raw};
    if (!StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document)))
        return PrintingError();
    SetLastError(0);
    bool sent = StartPagePrinter(printer);
    for (qsizetype done = 0; sent && done < data.size();) {
        DWORD taken = 0;
        sent =
            WritePrinter(printer, const_cast<char*>(data.data() + done), DWORD(data.size() - done), &taken);
        done += taken;
    }
    // The spooler hands the job to the printer's port at its end, where a port that fails it says so.
    if (sent && EndPagePrinter(printer) && EndDocPrinter(printer))
        return 0;
    const DWORD error = PrintingError();
    // Nothing that the spooler has taken so far reaches the printer.
    AbortPrinter(printer);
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
