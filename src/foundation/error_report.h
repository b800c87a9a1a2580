#pragma once

#include "foundation/error_handler.h"
#include "platform/system/stack_trace.h"

// The words for an error's codes.
QString TypeName(Value::Type type);
QString GenCodeText(std::optional<Failure::Kind> kind);
QString SubCodeText(int sub_code);

/// Label and value of what a report tells about the error before its call stack.
std::vector<std::pair<QString, QString>> ErrorFields(const RuntimeError& error);

/// An error as the log and the error window tell it.
struct ErrorReport {
    const RuntimeError* error; ///< may be null
    QString text;
    std::vector<sys::StackFrame> stack;
    /// Off the GUI thread, which writes the table opened last and the remark while this would read them,
    /// the log leaves them out.
    bool onGuiThread = true;

    /// Lines ended by CR LF, always in English. The area may be null.
    QString LogRecord(const table::WorkArea* area) const;
    /// In the current language.
    QString WindowText() const;
};
