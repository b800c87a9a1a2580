#pragma once

#include <QProgressBar>

#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/framework/dialog_window.h"

/// A thin bar from 0 to 100, without a text.
class PercentBar : public ControlOf<QProgressBar> {
public:
    explicit PercentBar(QWidget* parent);
};

/// The base of the windows that list what is being done to a data folder. None closes before the end.
class DatabaseWindow : public DialogWindow {
public:
    /// Set when the work has ended.
    bool lFinish = false;

protected:
    using DialogWindow::DialogWindow;

    static inline const gui::Look kTitle{{"Courier New", 8}, Qt::blue, Qt::white, Qt::AlignCenter};
    static inline const gui::Look kInfoLine{{}, Qt::green, Qt::black, Qt::AlignCenter};

    /// It is disabled until AllowClosing.
    PBClose1& AddCloseButton(const gui::Place& place);
    void AllowClosing();

    bool QueryClose() override { return lFinish; }

private:
    PBClose1* close_button_ = nullptr;
};
