#pragma once

#include "foundation/error_handler.h"
#include "platform/system/stack_trace.h"

/// An error as the log and the error window tell it.
struct ErrorReport {
    const RuntimeError* error; ///< may be null
    QString text;
    std::vector<sys::StackFrame> stack;

    /// Lines ended by CR LF, always in English. The area may be null.
    QString LogRecord(const table::WorkArea* area) const;
    /// In the current language.
    QString WindowText() const;
};
