#pragma once

#include "ui/controls/combo_box.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"

/// Edits the two settings of a ".rp3" report. The result is 1 after OK; otherwise both stay as given.
class WinPrintSetup : public DialogWindow {
public:
    WinPrintSetup(QWidget* owner, int copies, int print_to);

    int NumberCopies() const { return copies_; }
    int PrintTo() const { return print_to_; }

    void ButtonOk();

private:
    int copies_, print_to_;

    GroupBox& oDCFields = Add<GroupBox>({"Fields", {3, 3, 194, 46}});
    GroupBox& oDCButtons = Add<GroupBox>({"Buttons", {3, 52, 194, 27}});
    FixedText& oDCCopiesText = Add<FixedText>({"CopiesText", {10, 10, 66, 13}, "Number Copies :"});
    FixedText& oDCPrintToText = Add<FixedText>({"PrintToText", {10, 29, 66, 13}, "Print To :"});
    SingleLineEdit& oDCNumberCopies = Add<SingleLineEdit>({"NumberCopies", {78, 10, 60, 13}});
    ComboBox& oDCPrintTo = Add<ComboBox>({"PrintTo", {78, 29, 112, 13}});
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {10, 57, 87, 17}}, &WinPrintSetup::ButtonOk);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {103, 57, 87, 17}}, &WinPrintSetup::ButtonTutup);
};
