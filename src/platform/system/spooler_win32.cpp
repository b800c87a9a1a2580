#include "platform/system/spooler_win32.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/system/native_win32.h"
#include "platform/system/seam.h"
#include "platform/system/spooler.h"
#include "platform/system/waiting.h"

namespace sys {
namespace {

/// Closes an open printer through the calls that opened it.
class Opened {
public:
    Opened(SpoolerCalls& calls, HANDLE printer) : calls_(calls), printer_(printer) {}
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    ~Opened() { calls_.Close(printer_); }

private:
    SpoolerCalls& calls_;
    const HANDLE printer_;
};

Failure Refusal(Failure::Kind kind, const QString& printer, DWORD code) {
    return {kind, QString("Printer \"%1\": %2").arg(printer, WindowsErrorText(code))};
}

/// Whether the printer may have bytes of a job before its end, which no cancel takes back: one that prints
/// directly, where AbortPrinter "has no effect" as "the printer is not configured for spooling", and one
/// that prints while spooling, the usual queue, which sends pages on as they are spooled. Only a queue
/// that starts printing after the last page keeps the whole job until its end. A printer that does not
/// say counts as one that may.
bool PrintsWhileWriting(SpoolerCalls& calls, HANDLE printer) {
    const std::vector<BYTE> details = DetailsOf(calls, printer);
    if (details.empty())
        return true;
    const DWORD attributes = reinterpret_cast<const PRINTER_INFO_2W*>(details.data())->Attributes;
    return attributes & PRINTER_ATTRIBUTE_DIRECT || !(attributes & PRINTER_ATTRIBUTE_QUEUED);
}

/// One raw job, on a thread of its own, so that a print server that hangs holds up only that thread. The
/// caller may give up on it; the thread then still ends the job when its call returns, by cancelling it,
/// and closes the printer. Only the thread touches the printer's handle.
///
/// `may_print` tells the caller who gives up, or sees a failure, whether the job may print all the same:
/// once it writes to a printer that prints while it is written, and while it is being ended, which cannot
/// be undone.
class Job {
public:
    Job(const QString& printer, const QString& title, const QByteArray& data, SpoolerCalls& calls,
        Watch& watch, std::atomic<bool>& may_print)
        : printer_(printer),
          title_(title),
          data_(data),
          calls_(calls),
          watch_(watch),
          may_print_(may_print) {}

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
        const Opened held(calls_, opened);
        if (!Calling())
            return {};
        prints_while_written_ = PrintsWhileWriting(calls_, opened);
        if (const DWORD error = WriteDocument(opened))
            return Refusal(Failure::Io, printer_, error);
        return {};
    }

private:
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
        may_print_ = prints_while_written_;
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
        may_print_ = true;
        if (calls_.End(printer))
            return 0;
        // A queue that keeps the whole document until its end prints nothing of one whose end fails.
        may_print_ = prints_while_written_;
        return PrintingError();
    }

    const QString printer_, title_;
    const QByteArray data_;
    SpoolerCalls& calls_;
    Watch& watch_;
    std::atomic<bool>& may_print_;
    bool prints_while_written_ = false; ///< PrintsWhileWriting, as asked once the printer is open
};

} // namespace

SpoolerCalls& TheSpoolerCalls() {
    static SpoolerCalls usual_calls;
    return Seam<SpoolerCalls>::Or(usual_calls);
}

std::vector<BYTE> DetailsOf(SpoolerCalls& calls, HANDLE printer) {
    DWORD size = 0;
    calls.Get(printer, nullptr, 0, &size);
    std::vector<BYTE> details(std::max<DWORD>(size, sizeof(PRINTER_INFO_2W)));
    if (size == 0 || !calls.Get(printer, details.data(), size, &size))
        return {};
    return details;
}

Status Spooler::SendRaw(const QString& printer, const QString& title, const QByteArray& data) {
    SpoolerCalls& calls = TheSpoolerCalls();
    const auto may_print = std::make_shared<std::atomic<bool>>(false);
    const Status sent = WhileDrawing(
        [=, &calls](Watch& watch) { return Job(printer, title, data, calls, watch, *may_print).Send(); },
        kPrintServerPatience, NoAnswerFrom(printer));
    if (sent || !*may_print)
        return sent;
    Failure failure = sent.Error();
    failure.text += "; what was sent may still reach the printer, as the spooler cannot take it back";
    return failure;
}

// Qt asks the spooler of a printer on the thread that draws the windows, and the spooler may wait long for
// another computer that shares it: OpenPrinter "blocks while waiting for network communication with the
// remote printer, so it might not return immediately", and GetPrinter and GetDefaultPrinter are each "a
// blocking or synchronous function" that "might not return immediately". They are asked here first.
Status PrintServerAnswers(const QString& printer) {
    SpoolerCalls& calls = TheSpoolerCalls();
    const Failure late = printer.isEmpty() ? Failure{Failure::Io, "The default printer does not answer"}
                                           : NoAnswerFrom(printer);
    return WhileDrawing(
        [=, &calls](const Watch&) -> Status {
            std::wstring name = printer.toStdWString();
            if (name.empty()) {
                DWORD size = 0;
                GetDefaultPrinterW(nullptr, &size);
                name.resize(size);
                if (size == 0 || !GetDefaultPrinterW(name.data(), &size))
                    return {};
            }
            // A printer that is not there, the program says itself.
            HANDLE opened = nullptr;
            if (calls.Open(name.data(), &opened)) {
                const Opened held(calls, opened);
                DetailsOf(calls, opened);
            }
            return {};
        },
        kPrintServerPatience, late);
}

} // namespace sys
