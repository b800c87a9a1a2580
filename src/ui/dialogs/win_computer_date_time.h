#pragma once

#include "ui/controls/check_box.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/date_fields.h"
#include "ui/controls/time_fields.h"
#include "ui/framework/dialog_window.h"

/// Sets the computer's date and, if asked, its time. The result is 1 when the clock has been set.
class WinComputerDateTime : public DialogWindow {
    static inline const gui::Look kGiven{{}, {}, QColor(170, 255, 170)};
    static inline const gui::Look kWrittenOut{{}, Qt::black, QColor(244, 253, 140)};
    using Field = SingleLineEdit;

public:
    /// `validation` is the earliest date taken while the user leaves that rule on; empty means today.
    explicit WinComputerDateTime(QWidget* owner, Date validation = {});

    void ButtonOk();
    void CheckState() { oDCWaktu2.Enable(oDCWaktuSet.Checked()); }
    void Event_CheckBox(Control&) override { CheckState(); }

    SLETanggal& oDCTanggalValidasi = Add<SLETanggal>({"TanggalValidasi", {82, 11, 62, 13}, {}, kGiven});
    Field& oDCTanggalValidasiEx = Add<Field>({"TanggalValidasiEx", {146, 11, 116, 13}, {}, kWrittenOut});
    SLETanggal& oDCTanggal1 = Add<SLETanggal>({"Tanggal1", {82, 27, 62, 13}, {}, kGiven});
    Field& oDCTanggalEx1 = Add<Field>({"TanggalEx1", {146, 27, 116, 13}, {}, kWrittenOut});
    SLETanggal& oDCTanggal2 = Add<SLETanggal>({"Tanggal2", {82, 43, 62, 13}});
    Field& oDCTanggalEx2 = Add<Field>({"TanggalEx2", {146, 43, 116, 13}, {}, kWrittenOut});
    /// "Not below the validation date".
    CheckBox& oDCAtasValidasi = Add<CheckBox>({"AtasValidasi", {266, 43, 85, 13}, ">= Tanggal Validasi"});
    /// Waktu is the time of day.
    SLETime24Running& oDCWaktu1 = Add<SLETime24Running>({"Waktu1", {82, 59, 62, 13}, {}, kGiven});
    CheckBox& oDCWaktuSet = Add<CheckBox>({"WaktuSet", {170, 59, 92, 13}, "Ubah Jam Komputer :"});
    SLETime24& oDCWaktu2 = Add<SLETime24>({"Waktu2", {266, 59, 62, 13}});
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {2, 83, 177, 17}}, &WinComputerDateTime::ButtonOk);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {179, 83, 176, 17}}, &WinComputerDateTime::ButtonTutup);

private:
    void Refuse(const QString& text);
};
