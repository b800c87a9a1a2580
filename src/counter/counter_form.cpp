#include "counter/counter_form.h"

#include "currency/look.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "ui/framework/images.h"

namespace {

constexpr gui::FormStyle kStyle =
    gui::kCaption | gui::kSysMenu | gui::kModal | gui::kResizable | gui::kMinimizeBox;
/// Enough for "1000 KRW > IDR". The field's full length would squeeze the amounts on a small screen.
constexpr int kRemarkWidth = 190;

} // namespace

CounterForm::CounterForm(QWidget* owner) : DialogWindow(owner, {"WinStart", 679, 452, Ret_Build(), kStyle}) {
    setWindowIcon(NamedIcon("App_Icon"));
    oDCAnimation.Path(Ret_Dir("QZ2Pict/picture"));
    oDCAnimation2.Path(Ret_Dir("VOInfoVQ.DLL"));
    oDCAnimation2.Caption(ApplicationNameGet());
    oDCAlamatPerusahaan.setWordWrap(true);

    oDCNilaiDari.InfoKurs(oDCTextKurs);
    oDCNilaiDari.SLENilai3(oDCNilaiKe);
    oDCNilaiDari.SLEKurs(oDCKurs);
    oCCButtonMUDari.oSLENilai = oCCButtonMUKe.oSLENilai = &oDCNilaiDari;
    oCCButtonMUDari.CaptionHotKeyRight("(F7)");
    oCCButtonMUKe.CaptionHotKeyRight("(F8)");
    oCCButtonMenu.CaptionHotKeyRight("(Alt+M)");
    // A click or a touch leaves the focus where the cashier types, so the menu's windows give it back there.
    oCCButtonMenu.setFocusPolicy(Qt::TabFocus);
    oCCButtonBatal.Disable();

    oDCBTransaksi.oBTotalTerima = &oDCBTerima.oBTransaksiTotal;
    oDCBTransaksi.oBTotalBayar = &oDCBBayar.oBTransaksiTotal;
    oDCBTransaksi.GetColumn("CATATAN")->width = kRemarkWidth;
    for (BBrowser* grid : std::initializer_list<BBrowser*>{&oDCBTerima, &oDCBTransaksi, &oDCBBayar}) {
        grid->FillsWidth = true;
        grid->SetableColumnShow();
    }
}

// Two rows of three. The captions stand until the settings have been read.
std::array<PBShortcutMU*, 6> CounterForm::AddShortcuts() {
    constexpr int kPerRow = 3, kWidth = 88, kHeight = 32;
    constexpr const char* kCaptions[] = {"IDR > SGD", "IDR > MYR", "IDR > USD",
                                         "SGD > IDR", "MYR > IDR", "USD > IDR"};
    constexpr QColor kRowColors[] = {{149, 149, 255}, {205, 155, 255}};

    std::array<PBShortcutMU*, 6> buttons{};
    for (int i = 0; i < std::ssize(buttons); ++i) {
        const int row = i / kPerRow;
        const gui::Place place{413 + i % kPerRow * kWidth, 2 + row * kHeight, kWidth, kHeight};
        buttons[i] = &Add<PBShortcutMU>({"ButtonShortcut" + QString::number(i + 1), place, kCaptions[i],
                                         Face(10, kRowColors[row]), gui::kRight});
        buttons[i]->CaptionHotKeyLeft(QString("(%1)").arg(kShortcutLetters[i]));
    }
    return buttons;
}

void CounterForm::ShowInfo(Date date, const QString& state, const QColor& background) {
    oDCInfoTanggal.Caption(DateTitle(date));
    oDCInfoLain.Caption(state);
    for (FixedText* line : {&oDCInfoTanggal, &oDCInfoPukul, &oDCInfoLain})
        line->Background(background);
}
