#include "ui/framework/win_process.h"

#include "foundation/globals.h"
#include "platform/system/clock.h"

namespace {

constexpr int kButtonGap = 5;
constexpr std::chrono::milliseconds kFrameTime{40};

} // namespace

WinProcess::WinProcess(QWidget* owner)
    : PlainDialog(owner, {"WinProcess", 263, 64, ApplicationNameGet(), gui::kCaption | kWaiting}) {
    for (Line* line : {&oDCInfo1, &oDCInfo2})
        line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    oDCInfo1.Caption(ApplicationNameGet());
    oDCProgressBar.setTextVisible(false);
    oDCProgressBar.setValue(0);
    oCCButtonBatal.Hide();
    oCCButtonBatal.Disable();
    DisableSysMenu(gui::kSysClose);
}

std::unique_ptr<ProgressView> WinProcess::Open(QObject* owner) {
    auto box = std::make_unique<WinProcess>(gui::Enclosing<QWidget>(owner));
    box->Show();
    return box;
}

void WinProcess::ShowButtonBatal(bool show) {
    if (!show || oCCButtonBatal.IsVisible())
        return;
    GrowBy(oCCButtonBatal.height() + kButtonGap);
    oCCButtonBatal.Show();
    oCCButtonBatal.Enable();
    oCCButtonBatal.SetFocus();
}

void WinProcess::ButtonBatal() {
    lProsesBatal = true;
    lContinueProcess = false;
}

void WinProcess::Write(Line& line, const QString& text) {
    line.Caption(text);
    // A job may write for every record; painting more often than the eye can follow would only slow it.
    const auto now = sys::TheClock().Ticks();
    if (&line == &oDCInfo1 || now - last_paint_ >= kFrameTime) {
        last_paint_ = now;
        repaint();
    }
}
