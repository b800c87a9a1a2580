#pragma once

#include "ui/controls/combo_box.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"

/// Edits the margins, the copies and the print-to mode of a ".rpt" report, and stores nothing. The result is
/// 1 after OK; otherwise all stay as given. A number outside 0 to 65,535 becomes the nearer of the two.
class WinCRPESet : public DialogWindow {
public:
    struct Settings {
        int top, left, right, bottom, copies, printTo;
    };

    WinCRPESet(QWidget* owner, const Settings& settings);

    quint16 TopMargin() const { return Word(settings_.top); }
    quint16 LeftMargin() const { return Word(settings_.left); }
    quint16 RightMargin() const { return Word(settings_.right); }
    quint16 BottomMargin() const { return Word(settings_.bottom); }
    quint16 NumberCopies() const { return Word(settings_.copies); }
    quint16 PrintTo() const { return Word(settings_.printTo); }

    void ButtonOk();

private:
    static quint16 Word(int number);
    /// An entry field with its label in front.
    SingleLineEdit& AddNumber(const QString& name, const QString& label, gui::Place place,
                              const QString& picture, int value);

    Settings settings_;

    GroupBox& oDCGroupBox1 =
        Add<GroupBox>({"GroupBox1", {5, 4, 165, 74}, " Report Margins : (1/144 inches) "});
    GroupBox& oDCGroupBox2 = Add<GroupBox>({"GroupBox2", {5, 81, 165, 28}});
    GroupBox& oDCGroupBox3 = Add<GroupBox>({"GroupBox3", {5, 112, 165, 28}});
    FixedText& oDCUnitText =
        Add<FixedText>({"UnitText", {109, 22, 57, 12}, "5 inches = 720", {{}, {}, {}, Qt::AlignRight}});
    SingleLineEdit& oDCMarginTop =
        AddNumber("MarginTop", "Top Margin :", {69, 22, 37, 12}, "99,999", TopMargin());
    SingleLineEdit& oDCMarginLeft =
        AddNumber("MarginLeft", "Left Margin :", {69, 34, 37, 12}, "99,999", LeftMargin());
    SingleLineEdit& oDCMarginRight =
        AddNumber("MarginRight", "Right Margin :", {69, 46, 37, 13}, "99,999", RightMargin());
    SingleLineEdit& oDCMarginBottom =
        AddNumber("MarginBottom", "Bottom Margin :", {69, 59, 37, 12}, "99,999", BottomMargin());
    SingleLineEdit& oDCNumberCopies =
        AddNumber("NumberCopies", "Number Copies :", {69, 89, 53, 12}, "999 copies", NumberCopies());
    FixedText& oDCPrintToText = Add<FixedText>({"PrintToText", {10, 120, 38, 12}, "Print To :"});
    ComboBox& oDCPrintTo = Add<ComboBox>({"PrintTo", {50, 120, 112, 13}});
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {5, 142, 82, 18}, "&Ok"}, &WinCRPESet::ButtonOk);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {88, 142, 82, 18}, "&Tutup"}, &WinCRPESet::ButtonTutup);
};
