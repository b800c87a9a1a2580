#include <windows.h>

#include "tests/platform/system/support/fault.h"

void RaiseFault() {
    // A real one, as on POSIX, into a page reserved so that it may never be touched.
    static void* const forbidden = VirtualAlloc(nullptr, 1, MEM_RESERVE, PAGE_NOACCESS);
    *static_cast<volatile int*>(forbidden) = 0;
}

const char kFaultName[] = "Access violation";

bool EndedByFault(int exit_status) {
    return DWORD(exit_status) == EXCEPTION_ACCESS_VIOLATION;
}
