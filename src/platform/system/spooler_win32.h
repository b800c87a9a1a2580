#pragma once

#include <windows.h>
#include <winspool.h>

namespace sys {

/// The spooler's calls in a raw job that wait on the print server or end the job; replaced through
/// Seam<SpoolerCalls>, so that a test can have a real printer's server fail or hang in the middle of a job,
/// and see how the job ends. A job makes them on a thread of its own, from the object that was in place
/// when the job began, which must outlive the job's last call into it.
class SpoolerCalls {
public:
    virtual ~SpoolerCalls() = default;
    virtual BOOL Open(wchar_t* printer, HANDLE* opened) { return OpenPrinterW(printer, opened, nullptr); }
    virtual BOOL Write(HANDLE printer, const void* data, DWORD size, DWORD* taken) {
        return WritePrinter(printer, const_cast<void*>(data), size, taken);
    }
    /// Prints the document.
    virtual BOOL End(HANDLE printer) { return EndDocPrinter(printer); }
    /// Cancels the document, so that nothing of it is printed.
    virtual BOOL Abort(HANDLE printer) { return AbortPrinter(printer); }
};

} // namespace sys
