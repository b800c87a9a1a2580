#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/framework/dialog_window.h"

/// An entry field whose hooks a test can set and count.
class SampleField : public ControlOf<QLineEdit> {
public:
    using ControlOf::ControlOf;

    bool RequiresValue() const override { return required; }
    bool TrapCursorKey() const override { return !keepsCursor; }
    bool KeepsEscape() const override { return keepsEscape; }
    bool SelectOnEnter() override { return RunCommand(); }
    void CheckAutoWords() override { ++completions; }
    void GoTo_LastLostFocusValue() override { setText("last"); }
    void MenuEvent(int id) override { menuEvents.push_back(id); }

    bool required = false, keepsCursor = false, keepsEscape = false;
    int completions = 0;
    std::vector<int> menuEvents;
};

class SampleButton : public ControlOf<QPushButton> {
public:
    using ControlOf::ControlOf;

    void OwnerLostFocusDisable(bool dim) override { dimmed = dim; }

    bool dimmed = false;
};

/// Two fields, a check box and two buttons; it notes what reaches it in `log`.
class SampleWindow : public DialogWindow {
public:
    explicit SampleWindow(QWidget* owner = nullptr, gui::FormStyle style = gui::kDialog)
        : DialogWindow(owner, {"WinSample", 200, 120, {"Contoh", "Sample"}, style}) {}

    SampleField& first = Add<SampleField>({"First", {4, 4, 90, 12}});
    SampleField& second = Add<SampleField>({"Second", {4, 20, 90, 12}});
    ControlOf<QCheckBox>& check = Add<ControlOf<QCheckBox>>({"Check", {4, 36, 90, 12}, {"Pilih", "Choose"}});
    SampleButton& save = Add<SampleButton>({"Save", {4, 100, 50, 14}, "&Save"}, &SampleWindow::Save);
    SampleButton& leave =
        Add<SampleButton>({"Leave", {60, 100, 50, 14}, "Leave"}, &SampleWindow::ButtonTutup);

    QStringList log;
    std::function<void()> onSave;
    std::function<bool(const QKeyEvent&)> onKey;

    void Save() {
        log << "Save";
        if (onSave) {
            onSave();
        }
    }
    bool CheckKeyEvent(const QKeyEvent& key) override {
        return (onKey && onKey(key)) || DialogWindow::CheckKeyEvent(key);
    }
};
