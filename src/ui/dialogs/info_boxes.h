#pragma once

#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/multi_line_edit.h"
#include "ui/framework/dialog_window.h"
#include "ui/framework/plain_dialog.h"

/// Lines of text under a title.
class WinInfo : public DialogWindow {
public:
    explicit WinInfo(QWidget* owner);

    void AddText(const QString& line);
    void ClearText() { oDCMLEInfo.Value(""); }

    FixedText& oDCInfoText =
        Add<FixedText>({"InfoText",
                        {2, 2, 259, 20},
                        "...",
                        {gui::Bold("Tahoma", 8), Qt::green, Qt::black, Qt::AlignCenter}});
    MultiLineEdit& oDCMLEInfo =
        Add<MultiLineEdit>({"MLEInfo", {2, 22, 259, 184}, {}, {{}, Qt::black, Qt::white}});
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {2, 209, 259, 17}}, &WinInfo::ButtonTutup);
};

/// A question with three answers, all of which the caller writes. Escape does not close it.
class WinSelection : public DialogWindow {
    GroupBox& frame_ = Add<GroupBox>({"Frame", {2, 0, 256, 56}});

public:
    explicit WinSelection(QWidget* owner);

    void PBSelect1() { Select(1); }
    void PBSelect2() { Select(2); }
    void PBSelect3() { Select(3); }

    FixedText& oDCInfoText = Add<FixedText>({"InfoText", {13, 12, 237, 37}, "..."});
    PushButton& oCCPBSelect1 =
        Add<PushButton>({"PBSelect1", {2, 59, 86, 17}, "Select 1"}, &WinSelection::PBSelect1);
    PushButton& oCCPBSelect2 =
        Add<PushButton>({"PBSelect2", {88, 59, 85, 17}, "Select 1"}, &WinSelection::PBSelect2);
    PushButton& oCCPBSelect3 =
        Add<PushButton>({"PBSelect3", {173, 59, 85, 17}, "Select 1"}, &WinSelection::PBSelect3);
    /// The number of the answer; 0 while there is none.
    int Selection = 0;

private:
    void Select(int answer);
};

/// A large sheet that appears with its first line.
class WinShowingText : public PlainDialog {
public:
    explicit WinShowingText(QWidget* owner);

    void PrintText(const Value& value);

    MultiLineEdit& oDCText = Add<MultiLineEdit>({"Text", {2, 2, 435, 347}});
};

/// Plays what is at the address, or tells why it cannot.
class WinWMVPlayer : public DialogWindow {
public:
    WinWMVPlayer(QWidget* owner, const QString& address);

    FixedText& oDCOCX_WMPlayer1 = Add<FixedText>(
        {"OCX_WMPlayer1", {0, 0, 522, 333}, {}, {{}, Qt::white, Qt::black, Qt::AlignCenter}, gui::kFill});
};
