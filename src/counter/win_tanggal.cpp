#include "counter/win_tanggal.h"

#include "currency/look.h"
#include "foundation/boxes.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/push_button.h"

namespace {

constexpr gui::Font kLargeFont = gui::Bold("Microsoft Sans Serif", 18);
constexpr gui::Look kLarge{kLargeFont};
constexpr gui::Look kLargeCentred{kLargeFont, {}, {}, Qt::AlignCenter};
constexpr gui::Look kLargeViolet{kLargeFont, {}, {193, 132, 255}};

template <class Dialog>
void AddButtons(Dialog& dialog, gui::Place ok, gui::Place close) {
    dialog.template Add<PushButtonBitmap>({"ButtonOK", ok, {"OK", "OKAY"}, ButtonLook(kSaveFace)},
                                          &Dialog::ButtonOK);
    dialog.template Add<PushButtonBitmap>({"ButtonTutup", close, {"TUTUP", "CLOSE"}, ButtonLook(kStopFace)},
                                          &Dialog::ButtonTutup);
}

} // namespace

WinTanggal1::WinTanggal1(QWidget* owner)
    : DialogWindow(owner, {"WinTanggal1", 445, 106, {"Tanggal", "Date"}}),
      frame_(Add<GroupBox>({"Frame", {5, 4, 437, 64}, {" Tanggal : ", " Date : "}, kLarge})),
      oDCTanggal(Add<SLETanggal>({"Tanggal", {18, 34, 120, 22}, {}, kLarge})),
      oDCTanggalEx(Add<SingleLineEdit>({"TanggalEx", {138, 34, 291, 22}, {}, kLargeViolet})) {
    oDCTanggalEx.Value("");
    oDCTanggalEx.BeReadOnly(true);
    AddButtons(*this, {5, 71, 219, 32}, {224, 71, 218, 32});
}

void WinTanggal1::PostInit() {
    oDCTanggal.SLEInfoEx(oDCTanggalEx);
    DialogWindow::PostInit();
}

void WinTanggal1::ButtonOK() {
    dTanggal = oDCTanggal.GetValue().AsDate();
    EndDialog(1);
}

WinTanggal2::WinTanggal2(QWidget* owner)
    : DialogWindow(owner, {"WinTanggal2", 292, 106, {"Periode", "Period"}}),
      frame_(Add<GroupBox>({"Frame", {5, 4, 283, 64}, {" Periode : ", " Period : "}, kLarge})),
      oDCTanggal1(Add<SLETanggalSearch>({"Tanggal1", {18, 34, 120, 22}, {}, kLarge})),
      oDCTanggal2(Add<SLETanggal>({"Tanggal2", {154, 34, 120, 22}, {}, kLarge})) {
    Add<FixedText>({"SDText", {138, 34, 16, 19}, "-", kLargeCentred});
    AddButtons(*this, {5, 71, 141, 32}, {146, 71, 142, 32});
}

void WinTanggal2::PostInit() {
    oDCTanggal1.SLETanggal2(oDCTanggal2);
    DialogWindow::PostInit();
}

void WinTanggal2::ButtonOK() {
    const Date first = oDCTanggal1.GetValue().AsDate();
    const Date last = oDCTanggal2.GetValue().AsDate();
    if (first > last) {
        BoxError(this, Tr("Pengisian tanggal salah !", "Invalid entry !"));
        oDCTanggal1.SetFocus();
        return;
    }
    dTanggal1 = first;
    dTanggal2 = last;
    EndDialog(1);
}
