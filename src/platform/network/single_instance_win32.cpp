#include <windows.h>

#include <QLocalServer>

#include "platform/network/single_instance.h"

namespace sys {

// A running copy is found by its main window's title, which the window carries itself: there is nothing
// to set up, and nothing that a crash could leave behind.
SingleInstance::SingleInstance(const QString&, std::function<void()>) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Call(const QString& name) {
    const HWND window = FindWindowW(nullptr, name.toStdWString().c_str());
    if (!window)
        return false;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    return true;
}

} // namespace sys
