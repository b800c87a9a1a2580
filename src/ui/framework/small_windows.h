#pragma once

#include "ui/framework/dialog_window.h"

/// Refuses every request to close until it is allowed to.
class DWControlClose : public DialogWindow {
public:
    using DialogWindow::DialogWindow;

    void AllowClose(bool allow) { allow_close_ = allow; }

protected:
    bool QueryClose() override { return allow_close_; }

private:
    bool allow_close_ = false;
};

/// The same, always modeless.
class UnclosedW : public DWControlClose {
public:
    UnclosedW(QWidget* owner, const WindowSpec& spec) : DWControlClose(owner, spec) { Modal(false); }
};

/// Edits one record.
class DWEdit : public DialogWindow {
public:
    DWEdit(QWidget* owner, const WindowSpec& spec, bool new_data = false)
        : DialogWindow(owner, spec), new_data_(new_data) {}

    bool NewData() const { return new_data_; }
    /// 0 for a new record.
    int EditRecNo() const { return edit_rec_no_; }
    /// Fills the fields. Called once by PostInit.
    virtual void ButtonReset() {}

protected:
    void PostInit() override {
        DialogWindow::PostInit();
        ButtonReset();
    }

    bool new_data_;
    int edit_rec_no_ = 0;
};

using DWEditEx = DWEdit;

/// Runs a long process, which sets lContinueProcess when it starts and tests it between its steps.
class DWProcess : public DialogWindow {
public:
    DWProcess(QWidget* owner, const WindowSpec& spec) : DialogWindow(owner, spec) {
        lContinueProcess = false;
    }

    /// "Cancel".
    virtual void ButtonBatal() { lContinueProcess = false; }

protected:
    bool QueryClose() override {
        lContinueProcess = false;
        return true;
    }
};

/// A frame for other windows.
class ShellWindow : public Window {
public:
    explicit ShellWindow(QWidget* owner = nullptr, const QString& name = "_ShellWindow")
        : Window(owner, {name, 400, 260, {}, gui::kModeless | gui::kResizable | gui::kMinimizeBox}) {}
};
