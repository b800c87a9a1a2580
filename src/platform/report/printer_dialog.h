#pragma once

#include "platform/report/printing_device.h"

namespace report {

enum class PrinterQuestion {
    Setup, ///< printer, paper and orientation
    Print, ///< the same, and the copies
};

/// A modal dialog that starts from `device` and stores the choice in it. False when cancelled.
bool AskForPrinter(QWidget* owner, PrintingDevice& device, PrinterQuestion question, Language language);

} // namespace report
