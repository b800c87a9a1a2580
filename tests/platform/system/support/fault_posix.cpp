#include <sys/wait.h>

#include <csignal>
#include <cstdint>

#include "tests/platform/system/support/fault.h"

void RaiseFault() {
    // A real one: a raised signal would wait while the handler of the first runs, where a fault cannot.
    static volatile std::uintptr_t nowhere = 0;
    *reinterpret_cast<volatile int*>(nowhere) = 0;
}

const char kFaultName[] = "Segmentation fault";

bool EndedByFault(int exit_status) {
    return WIFSIGNALED(exit_status) && WTERMSIG(exit_status) == SIGSEGV;
}
