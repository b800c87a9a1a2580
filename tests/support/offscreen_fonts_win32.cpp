#include <windows.h>

#include <QString>

#include "offscreen_fonts.h"

// Off screen, Qt reads the faces from one folder itself and never asks the system. Without the system's
// folder it finds none: every letter is a blank box, and a PDF holds no text.
void UseSystemFontsOffscreen() {
    if (qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        return;
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    qputenv("QT_QPA_FONTDIR", (QString::fromWCharArray(windows, int(length)) + "\\Fonts").toLocal8Bit());
}
