#pragma once

#include "ui/browse/browser.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/single_line_edit.h"
#include "ui/lists/list_view.h"

/// Hides, sizes and orders the columns of a list. It has a row for each, on which a check mark means hidden.
/// Only a list with SetableColumn can have its layout ordered, saved and reset.
class LVColumnConfiguration : public DWBrowser {
public:
    explicit LVColumnConfiguration(ListView& host);

    static constexpr gui::Look kArrow{gui::Bold("Tahoma", 12)};

    FixedText& oDCInfoText1 =
        Add<FixedText>({"InfoText1",
                        {2, 2, 235, 25},
                        {"Untuk menyembunyikan kolom, isi nilai 'Width' dengan nol (0)",
                         "To hide a column, just type field 'Width' with zero (0)"},
                        {.text = Qt::blue, .background = Qt::white, .alignment = Qt::AlignCenter}});
    FixedText& oDCLine1 = AddWith<FixedText>({"Line1", {2, 252, 235, 1}}, QFrame::HLine | QFrame::Sunken);
    ListView& oDCLVColumn = Add<ListView>({"LVColumn", {2, 27, 208, 204}});
    PushButton& oCCButtonUp =
        Add<PushButton>({"ButtonUp", {213, 27, 25, 101}, "⇑", kArrow}, &LVColumnConfiguration::ButtonUp);
    PushButton& oCCButtonDown =
        Add<PushButton>({"ButtonDown", {213, 128, 25, 100}, "⇓", kArrow}, &LVColumnConfiguration::ButtonDown);
    PBEdit1& oCCButtonKoreksi =
        Add<PBEdit1>({"ButtonKoreksi", {2, 233, 235, 18}}, [this] { ButtonKoreksi({}); });
    PBSave1& oCCButtonSimpan =
        Add<PBSave1>({"ButtonSimpan", {2, 253, 118, 17}}, &LVColumnConfiguration::ButtonSimpan);
    PBReset1& oCCButtonReset =
        Add<PBReset1>({"ButtonReset", {120, 253, 117, 17}}, &LVColumnConfiguration::ButtonReset);
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {2, 253, 118, 17}}, &LVColumnConfiguration::ButtonOk);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {120, 253, 117, 17}}, &LVColumnConfiguration::ButtonTutup);

    ListView& LVColumn() const { return oDCLVColumn; }

    void ButtonUp() { oDCLVColumn.MovingItemUp(); }
    void ButtonDown() { oDCLVColumn.MovingItemDown(); }
    void ButtonKoreksi(const QString& list) override;
    /// Stores widths and order for the next time that the list's window opens.
    void ButtonSimpan();
    /// Deletes what is stored.
    void ButtonReset();
    /// Gives the open list the widths, and closes.
    void ButtonOk();

    void LVItemCheck(ListView& list, int /*row*/) override { CheckLVState(list); }
    void CheckLVState(ListView& list) override;

protected:
    void PostShowDialog() override { oDCLVColumn.SetFocusOnSelectedItem(); }

private:
    struct Setting {
        ListViewColumn column;
        int width;
    };

    void FillRows();
    void MakeRoomForSaving();
    /// In the order of the rows.
    std::vector<Setting> Settings() const;
    /// These two return whether the store took it.
    bool ButtonSimpanEx();
    bool ButtonResetEx();
    void Report(bool stored, const QString& failure);

    ListView& host_;
    const std::vector<ListViewColumn> columns_;
};

/// Edits the width in one row of the configuration, starting with the selected one.
class LVColumnConfigurationEx : public DialogWindow {
public:
    explicit LVColumnConfigurationEx(LVColumnConfiguration& owner);

    GroupBox& oDCGroupBox1 = Add<GroupBox>({"GroupBox1", {2, 41, 198, 40}});
    FixedText& oDCColumnNo = Add<FixedText>(
        {"ColumnNo", {2, 22, 198, 17}, {}, {.background = Qt::white, .alignment = Qt::AlignCenter}});
    FixedText& oDCColumnText = Add<FixedText>({"ColumnText", {13, 49, 32, 12}, "Column :"});
    FixedText& oDCWidthText = Add<FixedText>({"WidthText", {13, 61, 32, 12}, "Width :"});
    PBGoPrevious2& oCCPBGoPrevious =
        Add<PBGoPrevious2>({"PBGoPrevious", {2, 2, 99, 20}}, &LVColumnConfigurationEx::PBGoPrevious);
    PBGoNext2& oCCPBGoNext =
        Add<PBGoNext2>({"PBGoNext", {101, 2, 99, 20}}, &LVColumnConfigurationEx::PBGoNext);
    SingleLineEdit& oDCColumn =
        Add<SingleLineEdit>({"Column", {45, 49, 144, 12}, {}, {.text = Qt::blue, .background = Qt::white}});
    SingleLineEdit& oDCWidth =
        Add<SingleLineEdit>({"Width", {45, 61, 37, 12}, {}, {.alignment = Qt::AlignRight}});
    PBAdd2List1& oCCButtonMasukList =
        Add<PBAdd2List1>({"ButtonMasukList", {2, 83, 99, 17}}, &LVColumnConfigurationEx::ButtonMasukList);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {101, 83, 99, 17}}, &LVColumnConfigurationEx::ButtonTutup);

    /// These two drop a width that has only been typed.
    void PBGoPrevious() { GoTo(row_.ItemIndex - 1); }
    void PBGoNext() { GoTo(row_.ItemIndex + 1); }
    /// Puts the width into (masuk) the list, and closes.
    void ButtonMasukList();

private:
    void GoTo(int row);
    void ButtonReset();
    void CheckState();

    ListView& rows_;
    ListViewItem row_;
};
