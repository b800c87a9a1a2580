#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

#include "platform/gui/font.h"
#include "platform/runtime/value.h"

namespace gui {

class Form;

/// What is left unset stays as the kind of control has it.
struct Look {
    Font font;
    QColor text, background;
    Qt::Alignment alignment;
};

/// The mix-in that makes a Qt widget a control of a form. The defaults of its virtuals suit Qt's labels,
/// buttons, edits, group boxes, progress bars and item views.
///
/// Inside a control `Value` names the accessor, so the type is written `::Value`.
class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget& Widget() const { return widget_; }
    /// The nearest form around the control, or null.
    Form* OwnerForm() const;

    QString Name() const { return widget_.objectName(); }
    QString Caption() const { return caption_; }
    /// Shown in a smaller font where it would be cut off.
    void Caption(const QString& text);
    QString Description() const { return widget_.accessibleDescription(); }
    void Description(const QString& text) { widget_.setAccessibleDescription(text); }
    QString ToolTipText() const { return widget_.toolTip(); }
    void ToolTipText(const QString& text) { widget_.setToolTip(text); }

    ::Value Value() const { return ReadValue(); }
    void Value(const ::Value& value) { WriteValue(value); }
    /// What the control shows, as text.
    virtual QString TextValue() const;

    bool ReadOnly() const { return IsReadOnly(); }
    void ReadOnly(bool read_only) { MakeReadOnly(read_only); }
    /// Whether the control has a read-only state at all.
    virtual bool IsEditable() const;

    /// The control's own flags, whatever the state of its window or tab page.
    bool IsVisible() const;
    bool IsEnable() const { return !widget_.testAttribute(Qt::WA_ForceDisabled); }
    virtual void Show() { widget_.show(); }
    virtual void Hide() { widget_.hide(); }
    virtual void Enable(bool enable = true) { widget_.setEnabled(enable); }
    void Disable() { Enable(false); }
    virtual void SetFocus() { widget_.setFocus(); }

    /// The font asked for, which a long caption does not change.
    QFont Font() const { return font_.value_or(widget_.font()); }
    void Font(const QFont& font);
    /// Invalid while none has been given.
    QColor TextColor() const { return text_color_; }
    QColor Background() const { return background_; }
    /// An invalid colour brings the usual one back. A push button's background is its face.
    void TextColor(const QColor& color);
    void Background(const QColor& color);
    void Apply(const Look& look);

    /// False when not even the smallest font shows all of the caption.
    bool CaptionFits() const;

    // What the keys do while the control, or something inside it, has the focus.

    /// False keeps Enter for the control; otherwise it moves on like Tab.
    virtual bool TrapEnterKey() const;
    /// False keeps Up and Down for the control.
    virtual bool TrapCursorKey() const;
    /// True while Escape belongs to the control and must not close the window, as in a cell editor.
    virtual bool KeepsEscape() const;
    /// Offered each Enter before the window sees it; true uses the key up.
    virtual bool SelectOnEnter() { return false; }

    // Hooks that the window calls, each before its own hook for the same event.

    /// The second step of construction: name, place, look and caption are set.
    virtual void PostCreate() {}
    /// The window has closed: the moment to store what is remembered. The control stays readable.
    virtual void Destroy() {}
    virtual void MEvent_EditChange() {}
    virtual void MEvent_SetFocus() {}
    virtual void MEvent_KillFocus() {}
    virtual void MEvent_SelChange() {}
    virtual void MEvent_Spinner() {}
    virtual void CheckAutoWords() {}
    virtual void CheckSelection() {}
    virtual void GoTo_LastLostFocusValue() {}
    virtual void DoClick() {}
    virtual void EscExitControl() {}
    virtual void MouseEnter() {}
    virtual void MouseExit() {}
    /// For push buttons: true while a modal dialog covers their window.
    virtual void OwnerLostFocusDisable(bool) {}
    /// True for an entry field that the focus may not leave while its value is empty.
    virtual bool RequiresValue() const { return false; }
    /// The context menu is about to open at this point of the control (of its viewport, if it scrolls).
    virtual void PrepareContextMenu(QPoint) {}
    /// A command from 8001 to 8014 or from 9201 to 9206 of the control's own context menu.
    virtual void MenuEvent(int /*id*/) {}
    /// For lists with check marks.
    virtual void CheckAllItems(bool /*checked*/) {}

protected:
    explicit Control(QWidget& widget);

    virtual ::Value ReadValue() const;
    virtual void WriteValue(const ::Value& value);
    virtual bool IsReadOnly() const;
    virtual void MakeReadOnly(bool read_only);
    /// Puts the caption on the screen and returns what is shown, which may be another text.
    virtual QString ShowCaption(const QString& text);
    virtual void Align(Qt::Alignment alignment);

    struct CaptionRoom {
        QSize size;    ///< invalid: the caption is never made smaller
        int flags = 0; ///< Qt's text flags
    };
    virtual CaptionRoom RoomForCaption() const;
    /// Sets the widget's font. Needed only after changing what RoomForCaption depends on.
    void FitCaption();

private:
    QWidget& widget_;
    QString caption_;
    std::optional<QFont> font_;
    QColor text_color_, background_;
};

} // namespace gui
