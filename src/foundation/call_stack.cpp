#include "foundation/call_stack.h"

#include "foundation/globals.h"
#include "foundation/system_info.h"
#include "platform/system/stack_trace.h"

QString CallStackEx(int level) {
    constexpr int kMostRoutines = 15;
    const QString rule(35, u'_');
    QString text = "\r\n\r\n" + rule + "\r\n\r\n PROGRAMMER INFORMATION :\r\n" + rule + "\r\n";
    for (const sys::StackFrame& frame : sys::StackTrace(level, kMostRoutines))
        text += QString("\r\nLine: %1   ").arg(frame.line, 5, 10, QChar(u'0')) + frame.routine;
    return text + "\r\n\r\n" + Ret_Build();
}

QString CallStack(int level) {
    const QString text = CallStackEx(level + 1);
    VOClipboardCopy(text);
    return text;
}
