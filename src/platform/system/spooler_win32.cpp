#include "platform/system/spooler_win32.h"

#include <memory>

#include "platform/system/native_win32.h"
#include "platform/system/seam.h"
#include "platform/system/spooler.h"
#include "platform/system/waiting.h"

namespace sys {
namespace {

Failure Refusal(Failure::Kind kind, const QString& printer, DWORD code) {
    return {kind, QString("Printer \"%1\": %2").arg(printer, WindowsErrorText(code))};
}

/// One raw job, on a thread of its own, so that a print server that hangs holds up only that thread. The
/// caller may give up on it; the thread then still ends the job when its call returns, by cancelling it,
/// and closes the printer. Only the thread touches the printer's handle.
class Job {
public:
    Job(const QString& printer, const QString& title, const QByteArray& data, SpoolerCalls& calls,
        Watch& watch)
        : printer_(printer), title_(title), data_(data), calls_(calls), watch_(watch) {}

    Status Send() {
        std::wstring queue = printer_.toStdWString();
        HANDLE opened = nullptr;
        if (!Calling())
            return {};
        if (!calls_.Open(queue.data(), &opened)) {
            const DWORD error = PrintingError();
            if (error == RPC_S_SERVER_UNAVAILABLE)
                return Failure{Failure::Io, "The print server cannot be reached"};
            return Refusal(Failure::Missing, printer_, error);
        }
        const Printer held(opened, ClosePrinter);
        if (const DWORD error = WriteDocument(opened))
            return Refusal(Failure::Io, printer_, error);
        return {};
    }

private:
    using Printer = std::unique_ptr<void, decltype(&ClosePrinter)>;

    /// Before each call that may wait: false once the caller has given up.
    bool Calling() { return watch_.Step(); }

    /// The error of the step that failed, or 0. The data go in one write, which succeeds only when the
    /// spooler takes every byte. A document that fails before its end is cancelled, since ending it would
    /// print what was spooled; a port that fails the job says so at the end.
    DWORD WriteDocument(HANDLE printer) {
        std::wstring name = title_.toStdWString();
        wchar_t raw[] = L"RAW";
        DOC_INFO_1W document{.pDocName = name.data(), .pOutputFile = nullptr, .pDatatype = raw};
        if (!Calling() || !StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document)))
            return PrintingError();
        SetLastError(0);
        DWORD error = 0;
        if (Calling() && StartPagePrinter(printer)) {
            DWORD taken = 0;
            const bool written = Calling() &&
                                 calls_.Write(printer, data_.data(), DWORD(data_.size()), &taken) &&
                                 taken == DWORD(data_.size());
            if (!written || !Calling() || !EndPagePrinter(printer))
                error = PrintingError();
        } else {
            error = PrintingError();
        }
        if (error || !Calling()) {
            calls_.Abort(printer);
            return error ? error : ERROR_CANCELLED;
        }
        return calls_.End(printer) ? 0 : PrintingError();
    }

    const QString printer_, title_;
    const QByteArray data_;
    SpoolerCalls& calls_;
    Watch& watch_;
};

} // namespace

Status Spooler::SendRaw(const QString& printer, const QString& title, const QByteArray& data) {
    static SpoolerCalls usual_calls;
    SpoolerCalls& calls = Seam<SpoolerCalls>::Or(usual_calls);
    return WhileDrawing([=, &calls](Watch& watch) { return Job(printer, title, data, calls, watch).Send(); },
                        kPrintServerPatience, NoAnswerFrom(printer));
}

Status PrintServerAnswers() {
    return {};
}

} // namespace sys
