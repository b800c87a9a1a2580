#pragma once

#include "ui/framework/dialog_window.h"

/// A modeless window without a frame that drops down from a control, or rises above it when there is no
/// room below. Escape and a click elsewhere cancel it.
class DropDownWindow : public DialogWindow {
public:
    /// Null once the control is gone.
    QWidget* OwnerControl() const { return control_; }
    /// The window that holds the control, or the control itself when it is a window.
    Window* OwnerWindow() const { return Owner(); }
    void SetPosToControl();
    virtual void DoClose(bool accept = false) = 0;

    /// Cancels on the press, so that the release finds nothing to close.
    bool CheckKeyEvent(const QKeyEvent& key) override;
    void EscExit() override {}

protected:
    /// Whether the right edges line up, for a control and a work area in screen pixels.
    using AlignsRight = bool (*)(const QRect& control, const QRect& work_area, int width);

    /// The style of `spec` is not used.
    DropDownWindow(QWidget* control, const WindowSpec& spec, AlignsRight aligns_right);
    void Deactivate() override;

private:
    QPointer<QWidget> control_;
    AlignsRight aligns_right_;
};

class BComboEditChoice;

/// A control that opens a BComboEditChoice.
class ChoiceOwner {
public:
    virtual ~ChoiceOwner() = default;
    /// Called while the window is being constructed: only keep the pointer.
    virtual void Choice(BComboEditChoice* window) = 0;
    /// Posted by the window when it is done. The control ends it and takes the focus back.
    virtual void ChoiceClosed(bool accepted) = 0;
};

/// The choice window of a drop-down entry field.
class BComboEditChoice : public DropDownWindow {
public:
    BComboEditChoice(QWidget* control, const WindowSpec& spec);

    void Show() override;
    /// Asks the field to end the window; ends it itself when the control is no ChoiceOwner.
    void DoClose(bool accept = false) override;

    /// What is chosen; nil unless a subclass says otherwise.
    ::Value Value() const { return ReadValue(); }
    void Value(const ::Value& value) { WriteValue(value); }

    /// "Search window": a list that its field drives, which neither closes itself nor takes the focus.
    bool lWinCari = false;

protected:
    virtual ::Value ReadValue() const { return {}; }
    virtual void WriteValue(const ::Value&) {}

private:
    bool close_posted_ = false;
};

/// A pop-up under any control ("pilih": to choose). Enter ends it with result 1.
class DialogWindowPilih : public DropDownWindow {
public:
    DialogWindowPilih(QWidget* control, const WindowSpec& spec);

    void DoClose(bool accept = false) override;
    bool CheckKeyEvent(const QKeyEvent& key) override;
};
