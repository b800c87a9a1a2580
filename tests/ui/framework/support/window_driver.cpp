#include "tests/ui/framework/support/window_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include "platform/gui/menu.h"

namespace {

/// Events post further events; a few rounds see the longest chain through.
constexpr int kSettleRounds = 4;
constexpr int kCheckMarkCentre = 6;

std::vector<Control*> VisibleControls(QWidget& window) {
    std::vector<Control*> controls;
    for (auto* widget : window.findChildren<QWidget*>()) {
        auto* control = dynamic_cast<Control*>(widget);
        if (control && widget->window() == window.window() && widget->isVisibleTo(&window)) {
            controls.push_back(control);
        }
    }
    return controls;
}

/// One control wholly inside another is meant: the outer one is its frame or background.
bool Overlap(const QWidget& first, const QWidget& second) {
    constexpr int kSharedEdge = 2;
    const QRect a = first.geometry(), b = second.geometry(), shared = a & b;
    return first.parent() == second.parent() && shared.width() > kSharedEdge &&
           shared.height() > kSharedEdge && (a == b || !(a.contains(b) || b.contains(a)));
}

void SendKey(QTest::KeyAction action, QWidget& window, Qt::Key key, Qt::KeyboardModifiers held,
             const QString& text) {
    QTest::simulateEvent(window.windowHandle(), action == QTest::Press, key, held, text, false);
}

QString TextOf(Qt::Key key, Qt::KeyboardModifiers held) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return "\r";
        case Qt::Key_Tab: return "\t";
        case Qt::Key_Backspace: return "\b";
        case Qt::Key_Escape: return "\x1b";
        default: break;
    }
    if (key > Qt::Key_ydiaeresis || held & Qt::ControlModifier) {
        return {};
    }
    return held & Qt::ShiftModifier ? QChar(key) : QChar(key).toLower();
}

} // namespace

WindowDriver::WindowDriver() : user_(dynamic_cast<ScriptedUser*>(&TheUser())) {
    if (!user_) {
        own_user_ = std::make_unique<ScriptedUser>();
        user_ = own_user_.get();
    }
}

WindowDriver::~WindowDriver() {
    EXPECT_EQ(scripts_.size(), 0u) << "A window that the test waited for never opened";
}

// Windows

void WindowDriver::Open(Window& window) {
    opening_ = &window;
    window.Show();
    opening_ = nullptr;
    Settle();
    Activate(window);
}

void WindowDriver::Run(gui::Form& form) {
    if (&form == opening_) {
        return;
    }
    Settle();
    if (form.IsClosed()) {
        return; // it did its work and left without a word
    }
    Activate(form);
    const std::string name = form.objectName().toStdString();
    if (scripts_.empty()) {
        ADD_FAILURE() << name << " opened without a script";
    } else {
        const auto script = std::move(scripts_.front());
        scripts_.pop_front();
        EXPECT_TRUE(script(form)) << name << " is not the window that the script waited for";
        Settle();
        EXPECT_TRUE(form.IsClosed()) << "The script left " << name << " open";
    }
    if (!form.RequestClose()) {
        form.hide();
    }
}

void WindowDriver::Activate(QWidget& widget) {
    QWidget* window = widget.window();
    const QWidget* modal = QApplication::activeModalWidget();
    if (!window->isVisible() || window->windowFlags() & Qt::WindowDoesNotAcceptFocus ||
        (modal && modal != window && modal->parentWidget() == window)) {
        return;
    }
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
    Settle();
}

void WindowDriver::Settle() {
    for (int round = 0; round < kSettleRounds; ++round) {
        QApplication::processEvents();
    }
}

QWidget& WindowDriver::Active() {
    Settle();
    for (QWidget* window : {QApplication::activePopupWidget(), QApplication::activeWindow(),
                            QApplication::activeModalWidget()}) {
        if (window && window->isVisible()) {
            return *window;
        }
    }
    throw std::runtime_error("No window has the focus");
}

QString WindowDriver::Focused() {
    const auto* control = gui::Enclosing<Control>(Active().focusWidget());
    return control ? control->Name() : QString();
}

QWidget& WindowDriver::FindWidget(const QString& name) {
    QWidget& window = Active();
    QWidget* found = nullptr;
    for (auto* widget : window.findChildren<QWidget*>()) {
        const bool matches = widget->window() == &window && dynamic_cast<Control*>(widget) &&
                             widget->objectName().compare(name, Qt::CaseInsensitive) == 0;
        if (matches && !(found && found->isVisible())) {
            found = widget;
        }
    }
    if (!found) {
        throw std::runtime_error((window.objectName() + " has no control " + name).toStdString());
    }
    return *found;
}

// Keys

void WindowDriver::KeyDown(Qt::Key key, Qt::KeyboardModifiers held) {
    SendKey(QTest::Press, Active(), key, held, TextOf(key, held));
    Settle();
}

void WindowDriver::KeyUp(Qt::Key key, Qt::KeyboardModifiers held) {
    // The press may have closed the last window.
    if (QWidget* window = QApplication::activeWindow(); window && window->isVisible()) {
        SendKey(QTest::Release, Active(), key, held, TextOf(key, held));
        Settle();
    }
}

void WindowDriver::Press(Qt::Key key, Qt::KeyboardModifiers held) {
    KeyDown(key, held);
    KeyUp(key, held);
}

void WindowDriver::Type(const QString& text) {
    for (const QChar letter : text) {
        switch (letter.unicode()) {
            case '\n': Press(Qt::Key_Return); continue;
            case '\t': Press(Qt::Key_Tab); continue;
            case '\b': Press(Qt::Key_Backspace); continue;
        }
        const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
        const Qt::KeyboardModifiers held = letter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        SendKey(QTest::Press, Active(), key, held, letter);
        Settle();
        KeyUp(key, held);
    }
}

void WindowDriver::TypeInto(const QString& name, const QString& text) {
    Find(name).Widget().setFocus(Qt::TabFocusReason);
    Type(text);
}

// Mouse

void WindowDriver::Click(const QString& name, Qt::MouseButton button) {
    QWidget& widget = FindWidget(name);
    QPoint at = widget.rect().center();
    if (widget.inherits("QCheckBox") || widget.inherits("QRadioButton")) {
        at.setX(widget.isRightToLeft() ? widget.width() - kCheckMarkCentre : kCheckMarkCentre);
    }
    Click(widget, at, button);
}

void WindowDriver::Click(QWidget& widget, QPoint at, Qt::MouseButton button) {
    const QPointer window = widget.window()->windowHandle();
    const QPoint in_window = widget.mapTo(widget.window(), at);
    QTest::mousePress(window, button, {}, in_window);
    Settle();
    if (window) {
        QTest::mouseRelease(window, button, {}, in_window);
    }
    Settle();
}

void WindowDriver::ChooseFromMenu(const QString& name, int id) {
    Control& control = Find(name);
    control.PrepareContextMenu(control.Widget().rect().center());
    QAction* item = control.ContextMenu() ? control.ContextMenu()->Item(id) : nullptr;
    ASSERT_TRUE(item && item->isEnabled()) << name.toStdString() << " does not offer " << id;
    item->trigger();
    Settle();
}

// Looks

QStringList WindowDriver::LayoutFaults(QWidget& window) {
    Settle();
    QStringList faults;
    const std::vector<Control*> controls = VisibleControls(window);
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        const QString name = (*control)->Name();
        const QWidget& widget = (*control)->Widget();
        if (!(*control)->CaptionFits()) {
            faults << name + ": caption cut off";
        }
        if (!widget.size().isEmpty() && !widget.parentWidget()->rect().contains(widget.geometry())) {
            faults << name + ": sticks out";
        }
        for (auto other = controls.begin(); other != control; ++other) {
            if (Overlap(widget, (*other)->Widget())) {
                faults << name + ": overlaps " + (*other)->Name();
            }
        }
    }
    return faults;
}

void WindowDriver::Screenshot(QWidget& window, const QString& path) {
    Settle();
    QFileInfo(path).dir().mkpath(".");
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}
