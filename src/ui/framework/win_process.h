#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "data/frame_timer.h"
#include "data/progress_view.h"
#include "ui/framework/plain_dialog.h"

/// The progress box. The job keeps control: it shows the box, writes the lines and the bar between its
/// steps, calls PumpEvents and ends the box, or just lets it go out of scope.
class WinProcess : public PlainDialog, public ProgressView {
public:
    explicit WinProcess(QWidget* owner);

    /// A box that is already on screen: what SetProgressBoxOpener wants.
    static std::unique_ptr<ProgressView> Open(QObject* owner);

    /// Makes room for the cancel button and shows it. False does nothing.
    void ShowButtonBatal(bool show);
    /// "Cancel": sets the flags, and leaves stopping to the job.
    void ButtonBatal();

    // These also paint, for a job that handles no events between its steps.
    void ShowCaption(const QString& text) override { Caption(text); }
    void ShowInfo(const QString& text) override { Write(oDCInfo1, text); }
    void ShowRecord(const QString& text) override { Write(oDCInfo2, text); }
    void ShowPercent(int percent) override { oDCProgressBar.setValue(std::clamp(percent, 0, 100)); }
    /// The bar at step ÷ count, rounded down.
    void ShowStep(qint64 step, qint64 count) { ShowPercent(count > 0 ? int(step * 100 / count) : 0); }

private:
    using Line = ControlOf<QLabel>;
    static inline const gui::Look kLine{{}, Qt::green, Qt::black, Qt::AlignCenter};

    void Write(Line& line, const QString& text);

    FrameTimer frame_timer_;
    Control& frame_ = Add<ControlOf<QGroupBox>>({"Frame", {2, 0, 259, 64}});

public:
    Line& oDCInfo1 = Add<Line>({"Info1", {13, 14, 237, 15}, "...", kLine});
    Line& oDCInfo2 = Add<Line>({"Info2", {13, 29, 237, 15}, "...", kLine});
    ControlOf<QProgressBar>& oDCProgressBar = Add<ControlOf<QProgressBar>>({"ProgressBar", {13, 46, 237, 8}});
    ControlOf<QPushButton>& oCCButtonBatal = Add<ControlOf<QPushButton>>(
        {"ButtonBatal", {2, 66, 259, 17}, {"Batal", "Cancel"}}, &WinProcess::ButtonBatal);

    /// "Job cancelled": the opposite of lContinueProcess.
    bool lProsesBatal = false;
};
