#include <windows.h>

#include <QWidget>
#include <QWindow>

#include "platform/gui/native_keys.h"

namespace gui {

// The keys of a window that is gone would be dropped by DispatchMessage.
void ReaddressOrphanKey(const QByteArray& type, void* message, const QWindow& keeper) {
    if (type != "windows_generic_MSG")
        return;
    auto& key = *static_cast<MSG*>(message);
    if (key.message >= WM_KEYFIRST && key.message <= WM_KEYLAST && !QWidget::find(WId(key.hwnd)))
        key.hwnd = HWND(keeper.winId());
}

// Windows activates the owner of a closing dialog itself, before the next key is read.
void HandFocusTo(const QWindow&) {}

} // namespace gui
