#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/platform/system/support/fault.h"

void RaiseFault() {
    // A real one: a raised signal would wait while the handler of the first runs, where a fault cannot. Not
    // through null, which the undefined-behaviour sanitizer catches first, but into a page that may never be
    // touched, whose shadow the address sanitizer holds valid.
    static void* const forbidden =
        mmap(nullptr, sysconf(_SC_PAGESIZE), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(forbidden) = 0;
}

const char kFaultName[] = "Segmentation fault";

bool EndedByFault(int exit_status) {
    return WIFSIGNALED(exit_status) && WTERMSIG(exit_status) == SIGSEGV;
}
