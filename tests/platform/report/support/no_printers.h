#pragma once

#include "tests/platform/system/support/private_cups.h"

/// While it lives the machine has no printer, whatever is really installed: reports go to "Printouts".
struct NoPrinters : PrivateCups {
    NoPrinters() : PrivateCups(QStringList()) {}
};
