#include "ui/framework/win_process.h"

#include "foundation/globals.h"

namespace {

constexpr int kButtonGap = 5;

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
    if (frame_timer_.Due() || &line == &oDCInfo1) { // a job may write the second line for every record
        repaint();
    }
}
