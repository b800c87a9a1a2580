#include "ui/framework/wait_boxes.h"

#include "foundation/quit.h"

WinSearching::WinSearching(QWidget* owner)
    : PlainDialog(owner, {"WinSearching", 48, 45, "Searching...", kWaiting}) {
    DisableSysMenu(gui::kSysClose);
}

WinSavingData::WinSavingData(QWidget* owner)
    : PlainDialog(owner, {"WinSavingData", 100, 30, "Saving Data...", gui::kModeless | gui::kNoWait}) {
    DisableSysMenu(gui::kSysClose);
    FillWindow(*this, Qt::white);
}

WinMessageShow::WinMessageShow(QWidget* owner)
    : PlainDialog(owner, {"WinMessageShow", 187, 65, {}, gui::kNoActivate | gui::kNoWait}) {
    oDCMessage.Disable();
}

void WinMessageShow::SetText(const QString& text) {
    oDCMessage.setPlainText(text);
    repaint();
}

WinShowBox::WinShowBox(QWidget* owner, const QString& message)
    : PlainDialog(owner, {"WinShowBox", 221, 103, "### Temporaly Shown ###"}, "Icon_Error") {
    oDCMessage.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    oDCMessage.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    oDCMessage.Caption(message);
    oCCButtonContinue.setDefault(true);
}

void WinShowBox::ButtonQuit() {
    VOQuit();
}
