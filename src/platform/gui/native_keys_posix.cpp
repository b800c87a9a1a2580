#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/gui/native_keys.h"

namespace gui {

void ReaddressOrphanKey(const QByteArray& type, void* message, const QWindow& keeper) {
    if (type != "xcb_generic_event_t")
        return;
    auto& key = *static_cast<xcb_key_press_event_t*>(message);
    if ((key.response_type == XCB_KEY_PRESS || key.response_type == XCB_KEY_RELEASE) &&
        !QWidget::find(key.event))
        key.event = static_cast<xcb_window_t>(keeper.winId());
}

// An X11 window manager passes the focus on only some time after a dialog has closed.
void HandFocusTo(const QWindow& window) {
    if (QGuiApplication::platformName() != "xcb")
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, window.winId(), XCB_CURRENT_TIME);
}

} // namespace gui
