#include <windows.h>

#include "tests/platform/system/support/fault.h"

// The run-time's raise(SIGSEGV) would end the process without an exception for the filter to see.
void RaiseFault() {
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

const char kFaultName[] = "Access violation";

bool EndedByFault(int exit_status) {
    return DWORD(exit_status) == EXCEPTION_ACCESS_VIOLATION;
}
