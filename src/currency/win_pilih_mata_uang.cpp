#include "currency/win_pilih_mata_uang.h"

#include <QKeyEvent>

#include "currency/currencies.h"
#include "currency/look.h"
#include "data/position.h"
#include "platform/runtime/text.h"
#include "ui/controls/chooser_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/list_box_icon.h"

namespace {

constexpr int kItemPixels = 23;

} // namespace

WinPilihMataUang::WinPilihMataUang(QWidget* owner)
    : DialogWindow(owner, {"WinPilihMataUang", 188, 300, {"Pilih Mata Uang", "Select Currency"}}),
      oDCList(Add<ListBoxIcon>({"List", {4, 31, 180, 232}, {}, {gui::Bold("Tahoma", 8)}},
                               &WinPilihMataUang::ButtonPilih)) {
    Add<FixedText>({"Judul", {4, 4, 180, 23}, {"MATA UANG", "CURRENCY"}, kTitleLook});
    Add<PushButtonBitmap>(
        {"ButtonPilih", {4, 267, 90, 29}, {"PILIH  (Enter)", "SELECT  (Enter)"}, ButtonLook(kGoFace)},
        &WinPilihMataUang::ButtonPilih);
    AddCloseButton(*this, {94, 267, 90, 29});
    oDCList.SetItemHeight(kItemPixels);
    connect(&oDCList, &QListWidget::itemDoubleClicked, this, &WinPilihMataUang::ButtonPilih);
}

void WinPilihMataUang::ObjectCB(const PBLikeCB& button) {
    ListItems items = button.List();
    // Where another computer's latch keeps the currencies out, No shows the codes without their names, and
    // asks no more.
    for (ListItem& item : items) {
        const ::Result<DBMaUang> currency = CurrencyByIDOrAsk(item.value.AsInt(), kStepNotDone.Text());
        if (!currency)
            break;
        if (currency->dwID != 0)
            item.text += "  (" + RTrim(currency->cNama) + ")";
    }
    oDCList.FillSet_Focus(items, button.Value());
}

void WinPilihMataUang::ButtonPilih() {
    if (oDCList.CurrentItemNo() == 0)
        return;
    selection_ = oDCList.Value().AsInt();
    EndDialog(1);
}

// The letters add up for as long as a code begins with them, however slowly they come. Otherwise the last one
// starts afresh, and a letter that is repeated goes on to its next code.
bool WinPilihMataUang::CheckKeyEvent(const QKeyEvent& key) {
    const QString letter = key.text();
    if (letter.size() != 1 || !letter[0].isLetterOrNumber()) {
        if (key.key() != Qt::Key_Shift)
            typed_.clear();
        return DialogWindow::CheckKeyEvent(key);
    }
    const bool repeated = typed_.compare(letter, Qt::CaseInsensitive) == 0;
    if (!JumpTo(typed_ + letter, 0))
        JumpTo(letter, repeated ? oDCList.CurrentItemNo() : 0);
    return true;
}

bool WinPilihMataUang::JumpTo(const QString& beginning, int from_row) {
    const QStringList texts = oDCList.DisplayValues();
    for (int step = 0; step < texts.size(); ++step) {
        const int row = (from_row + step) % texts.size();
        if (texts[row].startsWith(beginning, Qt::CaseInsensitive)) {
            oDCList.SetFocusOnItem(row + 1);
            typed_ = beginning;
            return true;
        }
    }
    typed_.clear();
    return false;
}
