#include "tests/platform/system/support/fault.h"

#include <csignal>

void RaiseFault() {
    std::raise(SIGSEGV);
}

const char kFaultName[] = "Segmentation fault";
