#pragma once

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace sys {

/// The spooler's calls that wait on the print server or end a job; replaced through Seam<SpoolerCalls>, so
/// that a test can have a real printer's server fail or hang in the middle of a job or of the check before
/// printing, and see how it ends. Both make them on a thread of their own, from the object that was in
/// place when they began, which must outlive their last call into it.
class SpoolerCalls {
public:
    virtual ~SpoolerCalls() = default;
    virtual BOOL Open(wchar_t* printer, HANDLE* opened) { return OpenPrinterW(printer, opened, nullptr); }
    /// The printer's PRINTER_INFO_2W, as GetPrinterW gives it.
    virtual BOOL Get(HANDLE printer, BYTE* details, DWORD size, DWORD* needed) {
        return GetPrinterW(printer, 2, details, size, needed);
    }
    virtual BOOL Write(HANDLE printer, const void* data, DWORD size, DWORD* taken) {
        return WritePrinter(printer, const_cast<void*>(data), size, taken);
    }
    /// Prints the document.
    virtual BOOL End(HANDLE printer) { return EndDocPrinter(printer); }
    /// Cancels the document, so that nothing of it is printed.
    virtual BOOL Abort(HANDLE printer) { return AbortPrinter(printer); }
    /// The last call on a printer that was opened.
    virtual BOOL Close(HANDLE printer) { return ClosePrinter(printer); }
};

/// A test's calls, or else the spooler's own.
SpoolerCalls& TheSpoolerCalls();

/// The printer's PRINTER_INFO_2W at the start of a buffer that also holds the strings it points to. Empty
/// when the spooler does not give it.
std::vector<BYTE> DetailsOf(SpoolerCalls& calls, HANDLE printer);

} // namespace sys
