#include "ui/dialogs/win_computer_date_time.h"

#include "foundation/boxes.h"
#include "foundation/computer_clock.h"
#include "platform/system/clock.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"

WinComputerDateTime::WinComputerDateTime(QWidget* owner, Date validation)
    : DialogWindow(owner, {"WinComputerDateTime", 357, 102, "Computer Date/Time Setup"}) {
    Add<GroupBox>({"Frame", {2, 0, 353, 80}}).lower();
    const gui::Look label{.alignment = Qt::AlignRight | Qt::AlignVCenter};
    Add<FixedText>({"TanggalValidasiText", {6, 11, 72, 13}, "Tanggal Validasi :", label});
    Add<FixedText>({"Tanggal1Text", {6, 27, 72, 13}, "Tanggal Komputer :", label});
    Add<FixedText>({"Tanggal2Text", {6, 43, 72, 13}, "Tanggal Baru :", label});
    Add<FixedText>({"Waktu1Text", {6, 59, 72, 13}, "Jam Komputer :", label});
    for (Field* shown : std::initializer_list<Field*>{&oDCTanggalValidasi, &oDCTanggalValidasiEx,
                                                      &oDCTanggal1, &oDCTanggalEx1, &oDCTanggalEx2})
        shown->ReadOnlyTS(true);

    oDCTanggalValidasi.SLEInfoEx(oDCTanggalValidasiEx);
    oDCTanggal1.SLEInfoEx(oDCTanggalEx1);
    oDCTanggal2.SLEInfoEx(oDCTanggalEx2);
    oDCTanggalValidasi.Value(validation.IsEmpty() ? sys::Today() : validation);
    oDCTanggal1.Value(sys::Today());
    oDCTanggal2.Value(sys::Today());
    oDCWaktu2.Value(sys::Time());
    oDCAtasValidasi.Value(true);
    oDCTanggal2.SetFocus();
    CheckState();
}

void WinComputerDateTime::ButtonOk() {
    const Date date = oDCTanggal2.Value().AsDate();
    if (date.IsEmpty())
        return Refuse("Tanggal baru belum diisi !");
    if (oDCAtasValidasi.Checked() && date < oDCTanggalValidasi.Value().AsDate())
        return Refuse("Tanggal baru di bawah Tanggal Validasi !");
    if (!VOSetSystemDateTime(date, oDCWaktuSet.Checked() ? oDCWaktu2.TextValue() : sys::Time()))
        return Refuse(Tr("Tanggal dan jam komputer tidak bisa diubah !",
                         "The computer's date and time could not be set !"));
    EndDialog(1);
}

void WinComputerDateTime::Refuse(const QString& text) {
    BoxError(this, text);
    oDCTanggal2.SetFocus();
}
