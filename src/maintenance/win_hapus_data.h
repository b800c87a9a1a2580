#pragma once

#include "ui/controls/date_fields.h"
#include "ui/controls/group_box.h"
#include "ui/controls/push_button.h"
#include "ui/framework/dialog_window.h"

// Both of these take the settings and the working tables exclusively, and afterwards open the working
// tables shared again and reload the settings.

/// "Clear data": lets the user choose the day.
void HapusData(QWidget* owner);
/// At start-up: clears what is older than the settings keep, if they set a limit, without a question. While
/// nothing of that is left it touches nothing.
void AutoHapusData(QWidget* owner);

/// Asks up to which day the data are to be cleared, and clears them.
class WinHapusData : public DialogWindow {
    static constexpr gui::Font kLarge = gui::Bold("Microsoft Sans Serif", 18);
    static constexpr gui::Font kButton = gui::Bold("Tahoma", 10);

public:
    explicit WinHapusData(QWidget* owner);

    void ButtonOk();
    /// Clears without asking. False when the day is not valid, or the clearing failed.
    bool ButtonOkEx();

    GroupBox& oDCGroupBox1 = Add<GroupBox>(
        {"GroupBox1", {5, 4, 437, 64}, {" Hapus Data s/d Tanggal : ", " Clear Data until : "}, {kLarge}});
    SLETanggal& oDCTanggal = Add<SLETanggal>({"Tanggal", {18, 34, 120, 22}, {}, {kLarge}});
    SingleLineEdit& oDCTanggalEx = Add<SingleLineEdit>({"TanggalEx", {138, 34, 291, 22}, {}, {kLarge}});
    PushButtonBitmap& oCCButtonOk =
        Add<PushButtonBitmap>({"ButtonOk", {5, 71, 219, 32}, {"OK", "OKAY"}, {kButton, {}, {255, 255, 128}}},
                              &WinHapusData::ButtonOk);
    PushButtonBitmap& oCCButtonTutup = Add<PushButtonBitmap>(
        {"ButtonTutup", {224, 71, 218, 32}, {"TUTUP", "CLOSE"}, {kButton, {}, {255, 128, 128}}},
        &WinHapusData::ButtonTutup);

protected:
    void PostInit() override;
    virtual Date LastDay() const;
};

/// The same for the start-up: Show returns at once, and the day is that of the settings.
class WinHapusData2 : public WinHapusData {
public:
    explicit WinHapusData2(QWidget* owner);

protected:
    Date LastDay() const override;
};
