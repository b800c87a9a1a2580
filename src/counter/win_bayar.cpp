#include "counter/win_bayar.h"

#include "currency/conversion.h"
#include "foundation/boxes.h"
#include "foundation/numbers.h"

WinBayar::WinBayar(QWidget* owner) : DialogWindow(owner, {"WinBayar", 378, 140, {"Bayar", "Paid"}}) {
    for (SingleLineEdit* field : {&oDCJumlah, &oDCBayar, &oDCKembali}) {
        field->Picture(kAmountPicture);
        field->Value(0);
    }
    oDCJumlah.ReadOnlyTS(true);
    oDCKembali.ReadOnlyTS(true);
    oDCBayar.SetFocus();
}

void WinBayar::EditChange(Control& edit) {
    DialogWindow::EditChange(edit);
    if (Shown() && &edit == &oDCBayar)
        Hitung();
}

void WinBayar::Hitung() {
    oDCKembali.Value(VOVal(oDCBayar.CurrentText()) - oDCJumlah.Value().AsNumber());
}

void WinBayar::ButtonSimpan() {
    if (oDCJumlah.Value().AsNumber() > oDCBayar.Value().AsNumber()) {
        BoxError(this, Tr("Uang tidak cukup !", "Invalid Amount !"));
        oDCBayar.SetFocus();
        return;
    }
    EndDialog(1);
}
