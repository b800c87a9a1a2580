#pragma once

#include "ui/controls/fixed_text.h"
#include "ui/controls/push_button.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"

/// Takes the cash tendered (bayar) for an amount due (jumlah) and shows the change (kembali). It ends with
/// the result 1 only when the cash is enough.
class WinBayar : public DialogWindow {
    static constexpr gui::Font kLarge = gui::Bold("Tahoma", 28);
    static constexpr gui::Look kAmount{kLarge, {}, {}, Qt::AlignRight};
    static constexpr gui::Look kButton{gui::Bold("Tahoma", 10), {}, {255, 128, 128}};

    static gui::Look Label(const QColor& background) {
        return {kLarge, Qt::black, background, Qt::AlignLeft | Qt::AlignVCenter};
    }

public:
    explicit WinBayar(QWidget* owner);

    /// Computes the change.
    void Hitung();
    void ButtonSimpan();
    void EditChange(Control& edit) override;

    FixedText& oDCJumlahText = Add<FixedText>({"JumlahText", {2, 2, 160, 34}, " TOTAL :", Label(Qt::white)});
    FixedText& oDCBayarText =
        Add<FixedText>({"BayarText", {2, 36, 160, 35}, {" BAYAR :", " PAID :"}, Label({128, 255, 128})});
    FixedText& oDCKembaliText = Add<FixedText>(
        {"KembaliText", {2, 71, 160, 34}, {" KEMBALI :", " CHANGE :"}, Label({193, 132, 255})});
    SingleLineEdit& oDCJumlah = Add<SingleLineEdit>({"Jumlah", {165, 2, 211, 34}, {}, kAmount});
    SingleLineEdit& oDCBayar = Add<SingleLineEdit>({"Bayar", {165, 36, 211, 35}, {}, kAmount});
    SingleLineEdit& oDCKembali = Add<SingleLineEdit>({"Kembali", {165, 71, 211, 34}, {}, kAmount});
    PushButtonBitmap& oCCButtonSimpan = Add<PushButtonBitmap>(
        {"ButtonSimpan", {2, 108, 187, 29}, {"SIMPAN", "SAVE"}, kButton}, &WinBayar::ButtonSimpan);
    PushButtonBitmap& oCCButtonTutup = Add<PushButtonBitmap>(
        {"ButtonTutup", {189, 108, 187, 29}, {"TUTUP", "CLOSE"}, kButton}, &WinBayar::ButtonTutup);
};
