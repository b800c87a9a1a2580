#include "counter/win_set_tanggal_transaksi.h"

#include "data/db_kontro.h"
#include "foundation/boxes.h"
#include "foundation/dates.h"
#include "ui/controls/command_buttons.h"

namespace {

struct BackButton {
    int days, top;
    Bilingual caption;
};

const BackButton kBackButtons[] = {
    {1, 7, {"Mundur 1 Hari: ", "Back 1 day: "}},
    {2, 32, {"Mundur 2 Hari: ", "Back 2 days: "}},
    {3, 56, {"Mundur 3 Hari: ", "Back 3 days: "}},
};

constexpr gui::Look kOrange{gui::Bold("Tahoma", 8), {}, {255, 128, 0}};

} // namespace

WinSetTanggalTransaksi::WinSetTanggalTransaksi(QWidget* owner)
    : DialogWindow(owner,
                   {"WinSetTanggalTransaksi", 231, 106, {"Set Tanggal Transaksi", "Set Transaction Date"}}) {
    const DBKontro& settings = DBKontroGet();
    for (const BackButton& back : kBackButtons) {
        const Date date = settings.dAktifEx - back.days;
        const QString caption = back.caption.Text() + RetDateString(date, kDateShortWithShortDay);
        auto& button = Add<PushButtonBitmap>(
            {QString("ButtonMundur%1Hari").arg(back.days), {2, back.top, 224, 22}, caption, kOrange},
            [this, days = back.days] { ButtonMundurHari(days); });
        button.Enable(date != settings.dAktif);
    }
    Add<PBClose1>({"ButtonTutup", {2, 81, 224, 22}}, &WinSetTanggalTransaksi::ButtonTutup).SetFocus();
}

void WinSetTanggalTransaksi::ButtonMundurHari(int days) {
    if (!BoxAsk(this, Tr("Pasti?", "Sure?"), Tr("Anda yakin ?", "Are you sure ?")))
        return;
    DBKontroGet().dAktif = DBKontroGet().dAktifEx - days;
    EndDialog(1);
}
