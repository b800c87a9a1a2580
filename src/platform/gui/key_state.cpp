#include "platform/gui/key_state.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>

namespace {

QSet<int> keys_down;

/// Qt remembers only the modifiers, so the other keys are watched as they pass.
class KeyWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: keys_down.insert(static_cast<QKeyEvent*>(event)->key()); break;
            case QEvent::KeyRelease: keys_down.remove(static_cast<QKeyEvent*>(event)->key()); break;
            // The release may go to another program.
            case QEvent::WindowDeactivate: keys_down.clear(); break;
            default: break;
        }
        return false;
    }
};

void WatchKeys() {
    qApp->installEventFilter(new KeyWatcher(qApp));
}

bool IsDown(Qt::KeyboardModifier modifier) {
    return QGuiApplication::keyboardModifiers().testFlag(modifier);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchKeys)

bool IsKeyControlPress() {
    return IsDown(Qt::ControlModifier);
}

bool IsKeyShiftPress() {
    return IsDown(Qt::ShiftModifier);
}

bool IsKeyPurePress() {
    return !IsKeyControlPress() && !IsKeyShiftPress();
}

bool IsAltControlPress() {
    return IsDown(Qt::AltModifier);
}

bool IsShiftControlPress() {
    return IsKeyShiftPress();
}

bool IsKeyBackspacePress() {
    return keys_down.contains(Qt::Key_Backspace);
}

bool IsKeyDeletePress() {
    return keys_down.contains(Qt::Key_Delete);
}
