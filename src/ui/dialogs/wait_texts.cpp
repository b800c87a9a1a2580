#include "ui/dialogs/wait_texts.h"

#include "ui/framework/placement.h"

WinTunggu::WinTunggu(QWidget* owner)
    : DialogWindow(owner, {"WinTunggu", 263, 45, "Dialog Caption", gui::kModal | gui::kNoWait}) {
    FillWindow(*this, Qt::black);
}

void WinTunggu::Show() {
    MoveToScreenCenter(*this);
    DialogWindow::Show();
    setCursor(Qt::WaitCursor);
}

WinShowDelay::WinShowDelay(QWidget* owner)
    : PlainDialog(owner, {"WinShowDelay", 383, 58, "Dialog Caption", kWaiting}) {
    FillWindow(*this, Qt::black);
}

WinRedo::WinRedo(QWidget* owner, const QString& text)
    : PlainDialog(owner, {"WinRedo", 124, 39, text, gui::kCaption | kWaiting}, "Icon_Setup") {
    FillWindow(*this, Qt::black);
    oDCInfo.Caption(text);
}

void WinRedo::Show() {
    PumpEvents();
    PlainDialog::Show();
}
