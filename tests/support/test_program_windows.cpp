#include <windows.h>

#include <QString>
#include <cstdio>

#include "test_program.h"

// Off screen, Qt reads the faces from one folder itself and never asks the system. Without the system's
// folder it finds none: every letter is a blank box, and a PDF holds no text.
void UseSystemFontsOffscreen() {
    if (qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        return;
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    qputenv("QT_QPA_FONTDIR", (QString::fromWCharArray(windows, int(length)) + "\\Fonts").toLocal8Bit());
}

// Ending a process, Windows first stops its other threads wherever they are, then runs the libraries' exit
// code, which now and then waits forever on a lock that a stopped thread held. A test program that has
// reported has nothing left to do, so it is ended at once.
int EndTestProgram(int result) {
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(result));
    return result;
}
