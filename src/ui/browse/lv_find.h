#pragma once

#include "ui/controls/combo_box.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

/// Finds (cari) a value in one column (kolom) of a list, and selects its row. Of the four fields for the
/// value, the one shows that suits the column's cell in the first row.
class LVFind : public DialogWindow {
public:
    explicit LVFind(ListView& list);

    static constexpr gui::Look kRightAligned{.alignment = Qt::AlignRight};

    GroupBox& oDCGroupBox1 = Add<GroupBox>({"GroupBox1", {5, 2, 331, 47}});
    FixedText& oDCKolomText =
        Add<FixedText>({"KolomText", {16, 12, 88, 12}, {"Cari pada kolom :", "Search on column :"}});
    ComboBox& oDCLVColumn = Add<ComboBox>({"LVColumn", {16, 27, 88, 12}});
    SingleLineEdit& oDCCariString = Add<SingleLineEdit>({"CariString", {104, 27, 136, 12}});
    SingleLineEdit& oDCCariStringRight =
        Add<SingleLineEdit>({"CariStringRight", {104, 27, 136, 12}, {}, kRightAligned});
    SingleLineEdit& oDCCariNumeric =
        Add<SingleLineEdit>({"CariNumeric", {104, 27, 94, 12}, {}, kRightAligned});
    SingleLineEdit& oDCCariDate = Add<SingleLineEdit>({"CariDate", {104, 27, 58, 12}});
    /// The FindMode, and where the text starts in the mode "Mid".
    ComboBox& oDCCariStringExSet = Add<ComboBox>({"CariStringExSet", {240, 27, 45, 12}});
    SingleLineEdit& oDCCariStringEx2 =
        Add<SingleLineEdit>({"CariStringEx2", {285, 27, 44, 12}, {}, kRightAligned});
    PBFind1& oCCButtonCari = Add<PBFind1>({"ButtonCari", {5, 51, 108, 17}}, &LVFind::ButtonCari);
    PBFindNext1& oCCButtonCariNext =
        Add<PBFindNext1>({"ButtonCariNext", {114, 51, 110, 17}}, &LVFind::ButtonCariNext);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {224, 51, 112, 17}}, &LVFind::ButtonTutup);

    void ButtonCari();
    /// Looks on for what ButtonCari looked for, but in the mode that is chosen now.
    void ButtonCariNext();
    void Event_ComboBox(Control& combo) override;

private:
    void CheckControl();
    void CheckStringExSet();
    void ShowField(SingleLineEdit* field);
    bool FindFrom(int row, const QString& found_text);

    ListView& list_;
    const ListViewItem sample_;
    SingleLineEdit* field_ = nullptr; ///< the one that shows

    QString column_, column_title_;
    Value sought_;
    int last_hit_ = 0;
};
