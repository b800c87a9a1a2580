#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <stdexcept>

#include "tests/foundation/support/scripted_user.h"
#include "ui/framework/window.h"

/// Works the program's windows as a user does. Keys and clicks enter where the window system's do, so they
/// pass the application's filter and go to whatever has the focus. Each step ends with all posted events
/// handled. Boxes are answered by the ScriptedUser: the driver's own, or the one that already sits there.
class WindowDriver : private gui::ModalLoop {
public:
    WindowDriver();
    ~WindowDriver() override;

    ScriptedUser& User() { return *user_; }

    /// Shows the window and gives it the focus. Returns with it open, even if it is modal.
    void Open(Window& window);
    /// Queues what the user does in the next modal window that the program opens, which must be a T. The
    /// test fails if the script leaves it open, if it never opens, or if one opens without a script.
    template <class T = Window>
    void WhenOpens(std::type_identity_t<std::function<void(T&)>> script) {
        scripts_.push_back([script](gui::Form& form) {
            auto* window = dynamic_cast<T*>(&form);
            if (window) {
                script(*window);
            }
            return window != nullptr;
        });
    }

    /// Presses and releases: Press(Qt::Key_F4, Qt::ControlModifier).
    void Press(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier);
    void KeyDown(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier);
    void KeyUp(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier);
    /// "\n" is Enter, "\t" Tab and "\b" Backspace.
    void Type(const QString& text);
    /// Gives the named control the focus, which selects an entry field's text, and types.
    void TypeInto(const QString& name, const QString& text);
    /// In the middle of the control, or on the mark of a check box or radio button.
    void Click(const QString& name, Qt::MouseButton button = Qt::LeftButton);
    void Click(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    /// Chooses from the named control's context menu; fails the test if the item is missing or grey.
    void ChooseFromMenu(const QString& name, int id);
    /// Handles what has been posted.
    void Settle();

    /// The window that has the focus.
    QWidget& Active();
    /// The name of the control that has the focus.
    QString Focused();
    /// A control of the active window or of a page in it. Throws when there is none of that type.
    template <class T = Control>
    T& Find(const QString& name) {
        return dynamic_cast<T&>(FindWidget(name));
    }

    /// One line for each caption that is cut off and each control that covers part of another or sticks out
    /// of the window: EXPECT_EQ(driver.LayoutFaults(window), QStringList()).
    QStringList LayoutFaults(QWidget& window);
    /// Makes the folder if need be.
    void Screenshot(QWidget& window, const QString& path);

private:
    void Run(gui::Form& form) override;
    void Activate(QWidget& window);
    QWidget& FindWidget(const QString& name);

    std::unique_ptr<ScriptedUser> own_user_;
    ScriptedUser* user_;
    std::deque<std::function<bool(gui::Form&)>> scripts_;
    gui::Form* opening_ = nullptr;
    Seam<gui::ModalLoop> loop_seam_{*this};
};
