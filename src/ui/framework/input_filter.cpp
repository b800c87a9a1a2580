#include "ui/framework/input_filter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include "foundation/globals.h"
#include "ui/framework/data_window.h"
#include "ui/framework/screen_capture.h"

namespace {

constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

bool IsKeyEvent(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

bool IsClick(const QEvent& event) {
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick ||
           event.type() == QEvent::ContextMenu;
}

bool IsMotion(const QObject& receiver, const QEvent& event) {
    // Widgets hear of the mouse moving only if they track it; their native windows always do.
    return receiver.isWindowType() && (event.type() == QEvent::MouseMove || event.type() == QEvent::Move);
}

/// A key that a widget ignores is offered to its parents, and passes the filter again each time.
bool IsFirstToGetKeys(const QWidget& widget) {
    const QWidget* focus = widget.window()->focusWidget();
    return &widget == (focus ? focus : widget.window());
}

/// The innermost window or pane around the widget; null in a box, menu or other foreign window.
Window* PaneOf(QWidget& widget) {
    auto* pane = gui::Enclosing<Window>(&widget);
    return pane && pane->window() == widget.window() ? pane : nullptr;
}

/// Asks the focused control and those it lies in, such as the grid around a cell editor.
bool AnyControl(QWidget& target, const std::function<bool(Control&)>& test) {
    for (QWidget* widget = &target; !widget->isWindow(); widget = widget->parentWidget()) {
        if (auto* control = dynamic_cast<Control*>(widget); control && test(*control)) {
            return true;
        }
    }
    return false;
}

bool Owns(const QWidget& owner, const QWidget* widget) {
    while (widget && widget != &owner) {
        widget = widget->parentWidget();
    }
    return widget != nullptr;
}

/// A global key also reaches the window that it has opened, and must not open another from there.
void RunUnlessRunning(bool& running, const std::function<void()>& command) {
    if (!running) {
        const QScopedValueRollback guard(running, true);
        command();
    }
}

bool RunAccelerator(Window& innermost, const QKeyEvent& key) {
    for (Window* pane = &innermost; pane; pane = pane->isWindow() ? nullptr : pane->Owner()) {
        if (const auto id = pane->Accelerator.Command(key); id && pane->DispatchAccelerator(*id)) {
            return true;
        }
    }
    return false;
}

/// Enter and Down as Tab, Up as Shift+Tab, unless the window or the control keeps the key.
bool RunDialogKey(Window& pane, QWidget& target, const QKeyEvent& key) {
    const bool enter = IsEnter(key), up = key.key() == Qt::Key_Up;
    if (!enter && !up && key.key() != Qt::Key_Down) {
        return false;
    }
    if (auto* button = qobject_cast<QPushButton*>(&target); button && enter) {
        button->click();
        return true;
    }
    const auto keeps_key = [enter](Control& control) {
        return !(enter ? control.TrapEnterKey() : control.TrapCursorKey());
    };
    if (!(enter ? pane.TrapEnterKey : pane.TrapCursorKey) || AnyControl(target, keeps_key)) {
        return false;
    }
    // Alt+Down is the only way to drop a combo box's list by key besides F4.
    if (qobject_cast<QComboBox*>(&target) && !enter && key.modifiers() & Qt::AltModifier) {
        return false;
    }
    up || key.modifiers() & Qt::ShiftModifier ? pane.GoToPreviousControl() : pane.GoToNextControl();
    return true;
}

/// Enter in a combo box's open list moves on too, once the list has made its choice.
void MoveOnFromDroppedList(QWidget& target, const QKeyEvent& key) {
    auto* combo = IsEnter(key) ? qobject_cast<QComboBox*>(target.window()->parentWidget()) : nullptr;
    Window* pane = combo ? PaneOf(*combo) : nullptr;
    if (!pane || !pane->TrapEnterKey) {
        return;
    }
    const auto move_on = [combo, pane] {
        if (pane->window()->focusWidget() == combo) {
            pane->GoToNextControl();
        }
    };
    QMetaObject::invokeMethod(combo, move_on, Qt::QueuedConnection);
}

} // namespace

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool IsKey(const QKeyEvent& key, Qt::Key code, Qt::KeyboardModifiers held) {
    return key.key() == code && (key.modifiers() & (kCtrlShift | Qt::AltModifier)) == held;
}

InputFilter& InputFilter::Instance() {
    static QPointer<InputFilter> filter;
    if (!filter) {
        filter = new InputFilter(qApp);
        qApp->installEventFilter(filter);
    }
    return *filter;
}

bool InputFilter::eventFilter(QObject* receiver, QEvent* event) {
    const bool is_key = IsKeyEvent(*event);
    if (!is_key && !IsClick(*event) && event->type() != QEvent::Shortcut) {
        return IsMotion(*receiver, *event) && OfferFirst(*event);
    }
    auto* target = qobject_cast<QWidget*>(receiver);
    if (!target || (is_key && !IsFirstToGetKeys(*target))) {
        return false;
    }
    const QPointer alive(target);
    const bool dropped = BeforeDispatch(*target, *event);
    if (dropped) {
        event->accept();
    }
    return dropped || !alive;
}

bool InputFilter::OfferFirst(const QEvent& event) {
    return beforeDispatchWindow && !beforeDispatchWindow->IsClosed() &&
           beforeDispatchWindow->ExecBeforeDispatch(event);
}

bool InputFilter::BeforeDispatch(QWidget& target, const QEvent& event) {
    if (OfferFirst(event) || ExecDisable(target, event)) {
        return true;
    }
    if (!IsKeyEvent(event)) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (key.key() == Qt::Key_Escape && ExecEscape(target, key)) {
        return true;
    }
    return key.type() == QEvent::KeyPress && (ExecGlobal(key) || ExecKeyEvent(target, key));
}

bool InputFilter::ExecDisable(QWidget& target, const QEvent& event) {
    if (!loginWindow || loginWindow->IsClosed()) {
        return false;
    }
    // A box over the login window may have no owner.
    const QWidget* topmost = QApplication::activeModalWidget();
    const bool over_login = topmost && !Owns(*topmost, loginWindow) && Owns(*topmost, &target);
    // A context menu has no owner either. Only a window that takes input can open one, and it holds the
    // keyboard and the mouse until it has closed.
    const bool in_menu = target.window()->windowType() == Qt::Popup;
    if (over_login || in_menu || Owns(*loginWindow, &target)) {
        MainInfoClear();
        return false;
    }
    MainInfoShow(Tr("Tekan tombol \"CTRL + ALT + HOME\" untuk mengisi User-Password...",
                    "Press key \"CTRL + ALT + HOME\" to enter User-Password..."));
    const auto* key = event.type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(&event) : nullptr;
    if (key && key->key() == Qt::Key_Home && key->modifiers() & Qt::AltModifier) {
        MainInfoClear();
        loginWindow->raise();
        loginWindow->activateWindow();
    }
    return true;
}

bool InputFilter::ExecGlobal(const QKeyEvent& key) {
    if (!showWorkAreas || !IsKey(key, Qt::Key_F12, kCtrlShift)) {
        return false;
    }
    static bool running = false;
    RunUnlessRunning(running, showWorkAreas);
    return true;
}

bool InputFilter::ExecEscape(QWidget& target, const QKeyEvent& key) {
    if (key.isAutoRepeat()) {
        return false;
    }
    if (key.type() == QEvent::KeyPress) {
        const bool kept = AnyControl(target, &Control::KeepsEscape);
        escape_pressed_in_ = kept ? nullptr : target.window();
        return false;
    }
    Window* pane = PaneOf(target);
    if (std::exchange(escape_pressed_in_, nullptr) != target.window() || !pane) {
        return false;
    }
    // A data window has its own rule, also where it lies inside a dialog.
    auto* asked = dynamic_cast<DataWindow*>(pane) ? pane : dynamic_cast<Window*>(pane->window());
    if (asked) {
        asked->EscExit();
    }
    return asked != nullptr;
}

bool InputFilter::ExecKeyEvent(QWidget& target, const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_Home, kCtrlShift)) {
        static bool running = false;
        RunUnlessRunning(running,
                         [&] { SaveScreenToJpg(target.window(), target.window()->grab().toImage()); });
        return true;
    }
    const QPointer pane = PaneOf(target);
    if (!pane) {
        MoveOnFromDroppedList(target, key);
        return false;
    }
    const QPointer alive(&target);
    if (auto* control = dynamic_cast<Control*>(&target);
        control && IsEnter(key) && control->SelectOnEnter()) {
        return true;
    }
    if (!alive || pane->CheckKeyEvent(key) || !alive || RunAccelerator(*pane, key)) {
        return true;
    }
    if (auto* form = qobject_cast<gui::Form*>(target.window());
        form && IsKey(key, Qt::Key_Space, Qt::AltModifier)) {
        form->OpenSystemMenu(form->mapToGlobal(QPoint()));
        return true;
    }
    return RunDialogKey(*pane, target, key);
}
