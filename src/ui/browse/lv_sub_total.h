#pragma once

#include "ui/browse/column_operations.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/group_box.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

/// Groups a copy of a list's rows by one column, and shows an operation over another for each group.
class LVSubTotal : public DialogWindow {
public:
    explicit LVSubTotal(ListView& list);

    GroupBox& oDCGroupBox1 = Add<GroupBox>({"GroupBox1", {2, 2, 198, 49}});
    ComboBox& oDCLVColumn = Add<ComboBox>({"LVColumn", {13, 12, 88, 13}});
    /// How many characters of a text make its group.
    SingleLineEdit& oDCSubString = Add<SingleLineEdit>({"SubString", {101, 12, 88, 13}});
    /// Only shown: each date is a group, whatever the period.
    ComboBox& oDCSubDate = Add<ComboBox>({"SubDate", {101, 12, 88, 13}});
    CBColumnToDo& oDCToDo = Add<CBColumnToDo>({"ToDo", {13, 28, 88, 13}});
    ComboBox& oDCLVColumnToDo = Add<ComboBox>({"LVColumnToDo", {101, 28, 88, 13}});
    ListView& oDCLVSubTotal = Add<ListView>({"LVSubTotal", {2, 73, 198, 175}});
    PushButtonBitmap& oCCButtonSubTotal =
        Add<PushButtonBitmap>({"ButtonSubTotal", {2, 54, 99, 17}, "&Sub Total"}, &LVSubTotal::ButtonSubTotal);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {101, 54, 99, 17}}, &LVSubTotal::ButtonTutup);

    void ButtonSubTotal();
    void Event_ComboBox(Control& combo) override;

private:
    void CheckControl();
    /// The first row's cell in the grouping column.
    Value LVColumnValue();
    /// From 1. A name that no column has ends the program.
    int GetLVColumnPos(const QString& name);
    void LVSubTotalAdd(const Value& key, const ColumnTally& group);

    const std::vector<ListRow> rows_;
    const std::vector<ListViewColumn> columns_;
};
