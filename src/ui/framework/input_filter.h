#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;
class Window;

/// The application's event filter, which sees each key and click once, before its control does. In this
/// order: the before-dispatch window, the login lock, the global key, Escape, Enter that selects, the screen
/// picture, the window's CheckKeyEvent, its accelerator, and Enter, Up and Down as Tab.
class InputFilter : public QObject {
public:
    /// Installs it on first use, as making any window does.
    static InputFilter& Instance();

    /// Its ExecBeforeDispatch sees every key, mouse event and window move first.
    QPointer<Window> beforeDispatchWindow;
    /// Until it closes, only this window and what it opens take input.
    QPointer<Window> loginWindow;
    /// Run by Ctrl+Shift+F12.
    std::function<void()> showWorkAreas;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    using QObject::QObject;

    // Each returns true to drop the event.
    bool OfferFirst(const QEvent& event);
    bool BeforeDispatch(QWidget& target, const QEvent& event);
    bool ExecDisable(QWidget& target, const QEvent& event);
    bool ExecGlobal(const QKeyEvent& key);
    bool ExecEscape(QWidget& target, const QKeyEvent& key);
    bool ExecKeyEvent(QWidget& target, const QKeyEvent& key);

    /// The window that the release of Escape will ask to close.
    QPointer<QWidget> escape_pressed_in_;
};

/// Enter on the main keys or on the keypad.
bool IsEnter(const QKeyEvent& key);
/// Whether it is this key with exactly these of Shift, Ctrl and Alt held.
bool IsKey(const QKeyEvent& key, Qt::Key code, Qt::KeyboardModifiers held = Qt::NoModifier);
