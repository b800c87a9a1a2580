#include "ui/dialogs/info_boxes.h"

#include "foundation/globals.h"
#include "platform/system/facilities.h"

namespace {

void ScrollBothWays(MultiLineEdit& edit) {
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace

WinInfo::WinInfo(QWidget* owner) : DialogWindow(owner, {"WinInfo", 263, 228, "..."}) {
    ScrollBothWays(oDCMLEInfo);
    oDCMLEInfo.ReadOnly(true);
    ClearText();
}

void WinInfo::AddText(const QString& line) {
    const QString text = oDCMLEInfo.TextValue();
    oDCMLEInfo.Value(text.isEmpty() ? line : text + "\r\n" + line);
}

WinSelection::WinSelection(QWidget* owner)
    : DialogWindow(owner, {"WinSelection", 261, 78, ApplicationNameGet()}) {
    lAllowedEscExit = false;
    oDCInfoText.setWordWrap(true);
}

void WinSelection::Select(int answer) {
    Selection = answer;
    EndDialog();
}

WinShowingText::WinShowingText(QWidget* owner)
    : PlainDialog(owner, {"WinShowingText", 439, 351, "Showing Text", gui::kCenter}) {
    ScrollBothWays(oDCText);
}

void WinShowingText::PrintText(const Value& value) {
    oDCText.moveCursor(QTextCursor::End);
    oDCText.insertPlainText(value.ToText() + u'\n');
    if (!Shown())
        Show();
}

WinWMVPlayer::WinWMVPlayer(QWidget* owner, const QString& address)
    : DialogWindow(owner,
                   {"WinWMVPlayer", 523, 334, "Windows Media Player", gui::kDialog | gui::kResizable}) {
    FillWindow(*this, Qt::black);
    setWindowIcon(NamedIcon("Icon_Windows"));
    if (const Status playing = sys::TheFacilities().PlayMedia(address, oDCOCX_WMPlayer1.winId()); !playing)
        oDCOCX_WMPlayer1.Caption(playing.Error().text + u'\n' + address);
}
