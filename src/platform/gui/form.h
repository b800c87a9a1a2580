#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/gui/layout.h"

namespace gui {

class Form;
class Menu;
class StatusBar;

enum FormStyle : unsigned {
    kBare = 0,
    kCaption = 1, ///< has a title bar and a frame
    kSysMenu = 2, ///< has a system menu and a close box
    kCenter = 4,  ///< opens in the middle of its owner, unless it has been moved
    kModal = 8,   ///< its owner takes no input while it is open, and Show waits until it has closed
    kNoWait = 16, ///< Show returns at once, with the form painted, even with kModal
    kResizable = 32,
    kMinimizeBox = 64,
    kChild = 128, ///< lies inside its owner, like a tab page
    kTopmost = 256,
    kNoActivate = 512, ///< never takes the focus
    kModeless = kCaption | kSysMenu | kCenter,
    kDialog = kModeless | kModal,
};

constexpr FormStyle operator|(FormStyle a, FormStyle b) {
    return static_cast<FormStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// The ids of the system menu's own items.
enum SysMenuItem { kSysSize = 0xF000, kSysMinimize = 0xF020, kSysMaximize = 0xF030, kSysClose = 0xF060 };

/// What Show does while a modal form is open; replaced through Seam<ModalLoop>.
class ModalLoop {
public:
    virtual ~ModalLoop() = default;
    /// Handles events until the form has closed.
    virtual void Run(Form& form);
};

/// A window laid out in dialog units. It is opened once, and stays readable after it has closed.
class Form : public QWidget {
    Q_OBJECT

public:
    /// The size is that of the inside, in dialog units.
    Form(QWidget* owner, int width, int height, FormStyle style);
    ~Form() override;

    /// True when the form has any of these.
    bool HasStyle(FormStyle mask) const { return (style_ & mask) != 0; }
    /// Only before the form is shown.
    void SetStyle(FormStyle mask, bool on = true);
    bool IsModal() const { return HasStyle(kModal); }
    void Modal(bool modal) { SetStyle(kModal, modal); }

    QString Caption() const { return windowTitle(); }
    void Caption(const QString& text) { setWindowTitle(text); }
    /// In pixels; also for a form that the user cannot resize. The controls follow by their rules.
    void SetSize(QSize size);
    /// Puts a child at a rectangle of the form as large as it is now, to follow it by the rule.
    void Arrange(QWidget& child, const QRect& pixels, Resize rule = kFixed);
    /// Moves a child and keeps its rule.
    void MoveChild(QWidget& child, const QRect& pixels);
    /// Applies the resize rules now; a form that is not on screen otherwise does so when it appears.
    void UpdateAlign();
    /// Makes a child that has been moved by other means follow its rule from where it is now.
    void UpdateAlign(QWidget& child) { MoveChild(child, child.geometry()); }

    /// Shows the form and, if it is modal, returns when it has closed. A closed form stays closed.
    virtual void Show();
    /// True from the moment the form is on screen, also after it has closed.
    bool Shown() const { return shown_; }
    /// Closes the form unless QueryClose refuses; returns whether it is closed.
    bool RequestClose();
    bool IsClosed() const { return closed_; }

    void GoToNextControl() { focusNextChild(); }
    void GoToPreviousControl() { focusPreviousChild(); }
    /// Whether this is the window the user is working in.
    bool GotFocus() const { return isActiveWindow(); }

    /// Opens on Alt+Space and on a right click on the background.
    Menu& SystemMenu();
    /// At a point of the screen. A form without kSysMenu opens none.
    void OpenSystemMenu(QPoint at);
    bool IsSysMenuEnable(SysMenuItem item);
    void EnableSysMenu(SysMenuItem item, bool enable = true);
    /// Without kSysClose the close box does nothing either.
    void DisableSysMenu(SysMenuItem item) { EnableSysMenu(item, false); }

    /// Null until there is one.
    gui::StatusBar* StatusBar() const { return status_bar_; }
    /// The status bar, made without items on first use. It lies over the bottom edge of the form.
    gui::StatusBar& EnableStatusBar();

signals:
    void Closed();

protected:
    /// Called once the form is on screen, before Show waits.
    virtual void PostShowDialog() {}
    /// Asked before every close; false keeps the form open.
    virtual bool QueryClose() { return true; }
    /// Called once, while the form is closing and still on screen. An override calls its base.
    virtual void Close() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    /// A choice from the system menu. An override calls its base.
    virtual void SysCommand(int id);

    /// The two halves of Show. The first returns with a modal form painted.
    void Appear();
    void ExecModal();
    /// Changes the height without moving any control.
    void GrowBy(int pixels);
    void DropStatusBar();

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Anchor {
        QPointer<QWidget> child;
        QRect rectangle;
        Resize rule;
        QSize designed;
    };

    void ApplyStyle();
    void Center();
    void FinishClose();

    FormStyle style_;
    std::vector<Anchor> anchors_;
    Menu* system_menu_ = nullptr;
    gui::StatusBar* status_bar_ = nullptr;
    bool shown_ = false, asking_ = false, closed_ = false;
};

/// Runs a dialog of Qt's own to its end. Then its owner's window takes the focus, as a closing Form hands it
/// back: not every window manager does, and the keys would go to whichever window lies behind.
int ExecDialog(QDialog& dialog);

/// The nearest T among the object and its parents, or null.
template <class T>
T* Enclosing(QObject* object) {
    for (; object; object = object->parent()) {
        if (auto* found = dynamic_cast<T*>(object)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace gui
