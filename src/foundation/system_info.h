#pragma once

#include <QString>

#include "platform/runtime/result.h"

class QObject;

// The computer and what is attached to it: its name and system, the clipboard, the pointer, a printer.

/// The families of systems that callers tell apart: without and with accounts and privileges.
inline constexpr int kPlatform9x = 1;
inline constexpr int kPlatformNt = 2;
/// Every system that the program is built for has accounts and privileges.
constexpr int VOGetOSPlatform() {
    return kPlatformNt;
}

/// At most 15 characters, as the lock fields hold it; 16 blanks when the computer has no name.
QString VOGetComputerName();
/// One line that names the operating system and its build.
QString VOGetWindowsVer();
/// Whether the regional settings write numbers in plain digits. If not, an error box says so.
bool IsValidRegionalSet(QObject* owner);

bool VOClipboardCopy(const QString& text);
/// "1" followed by the clipboard's text, or "0" when it holds none.
QString VOClipboardGet();
/// Shows the wait pointer and tells whether it was showing already. A WaitPointer also puts it back.
bool VOCursorWait();

/// Sends the bytes unchanged as one print job. Succeeds when the spooler took them all; shows nothing.
Status PrintRawData(const QString& printer, const QString& document, const QByteArray& data);
