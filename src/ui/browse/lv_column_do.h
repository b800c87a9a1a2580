#pragma once

#include "ui/browse/column_operations.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/group_box.h"
#include "ui/framework/dialog_window.h"

/// Calculates over one column of a list's selected rows, shows the result and puts it on the clipboard.
class LVColumnDo : public DialogWindow {
public:
    explicit LVColumnDo(ListView& list);

    GroupBox& oDCGroupBox1 = Add<GroupBox>({"GroupBox1", {5, 2, 179, 37}});
    CBColumnToDo& oDCToDo = Add<CBColumnToDo>({"ToDo", {16, 15, 69, 13}});
    ComboBox& oDCLVColumn = Add<ComboBox>({"LVColumn", {85, 15, 88, 13}});
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {5, 41, 88, 18}}, &LVColumnDo::ButtonOk);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {96, 41, 88, 18}}, &LVColumnDo::ButtonTutup);

    void ButtonOk();
    void Event_ComboBox(Control& combo) override;

private:
    void CheckState() { oCCButtonOk.Enable(oDCLVColumn.Value().IsText()); }
    Decimal Calculate() const;

    const ListView& list_;
};
