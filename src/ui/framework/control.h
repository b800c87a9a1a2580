#pragma once

#include <QEvent>
#include <functional>
#include <memory>

#include "foundation/language.h"
#include "platform/gui/control.h"
#include "platform/gui/layout.h"

class Window;
namespace gui {
class Menu;
}

/// A row of a window's table of controls.
struct ControlSpec {
    QString name; ///< also the last part of the control's registry key
    gui::Place place;
    Bilingual caption;
    gui::Look look;
    gui::Resize resize = gui::kFixed;
    Bilingual toolTip;
};

/// What every control of the program has. Derive from ControlOf, not from this.
class Control : public gui::Control {
public:
    enum Style { kDisabled = 1, kReadOnly = 2, kTabStop = 4, kBorder = 8 };

    ~Control() override;

    /// The nearest window around the control, or null.
    Window* Owner() const;
    /// False once the window has been ended.
    bool OwnerOk() const;
    /// The window's key, a backslash and the control's name in capitals.
    QString RegistryKey() const;

    /// Takes the name, look, caption and tool tip, then runs PostCreate. Window::Add calls it.
    void SetUp(const ControlSpec& spec);
    /// Sets the caption if the language is English.
    virtual void CapEnglish(const QString& text);

    bool IsGotFocus() const { return Widget().hasFocus(); }
    /// True when the control has any of these Style bits.
    bool HasStyle(int mask) const;
    /// The value of an enabled control, otherwise the empty value of its type.
    ::Value ValueOnState() const;
    /// Also empty when the control is hidden.
    ::Value ValueOnStateEx() const;

    void ShowOrHide(bool show) { show ? Show() : Hide(); }
    void CCVisible(bool show) { ShowOrHide(show); }
    void RedrawControl() { Widget().update(); }
    /// Swaps places with the other control, and follows it in the tab order.
    void ChangePosition(Control& other);

    /// Null when there is none.
    gui::Menu* ContextMenu() const { return context_menu_.get(); }
    /// Its commands go to the window's MenuCommand, with this control as their source.
    void ContextMenu(std::unique_ptr<gui::Menu> menu);

    /// What a click on a button, or Enter in a list or field that selects, runs.
    void Command(std::function<void()> command) { command_ = std::move(command); }
    /// False when there is no command. One that is still running does not start again.
    bool RunCommand();
    /// As a click by the user: nothing happens to a disabled or hidden control.
    void Click();

    /// The background and frame of a flat field; with `line_style` only a line along the bottom.
    void DrawTextControl(QPainter& painter, const QRect& rectangle, bool enabled, bool read_only,
                         bool line_style) const;
    /// Engraved, as on a disabled control.
    void DrawTextDisable(QPainter& painter, const QRect& rectangle, const QString& text, int format) const;

protected:
    explicit Control(QWidget& widget);

    /// Sets the caption of the table. A control that keeps both languages overrides it.
    virtual void SetUpCaption(const Bilingual& caption) { Caption(caption.Text()); }
    /// Follows the widget's size and the mouse.
    void Observe(const QEvent& event);

private:
    std::unique_ptr<gui::Menu> context_menu_;
    std::function<void()> command_;
    bool command_running_ = false, under_mouse_ = false;
};

/// A Qt widget as a control: `class FixedText : public ControlOf<QLabel>`, or used as it is, as in
/// `Add<ControlOf<QGroupBox>>(...)`.
template <class QtWidget>
class ControlOf : public QtWidget, public Control {
public:
    explicit ControlOf(QWidget* parent = nullptr) : QtWidget(parent), Control(static_cast<QWidget&>(*this)) {}

protected:
    bool event(QEvent* event) override {
        Observe(*event);
        return QtWidget::event(event);
    }
};

/// The value of an enabled control, otherwise `fallback`.
Value VOGetValueE(const Control& control, const Value& fallback);
