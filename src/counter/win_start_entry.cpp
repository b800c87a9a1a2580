// The main window: keying a transaction.
#include <QCoreApplication>
#include <QKeyEvent>

#include "counter/transaction_store.h"
#include "counter/win_start.h"
#include "currency/win_pelanggan.h"
#include "currency/win_pilih_mata_uang.h"
#include "data/db_kontro.h"
#include "data/position.h"
#include "platform/runtime/text.h"
#include "ui/framework/input_filter.h"

namespace {

/// Null for a key that types nothing.
QChar CharacterOf(const QKeyEvent& key) {
    const bool typed = key.text().size() == 1 && (key.text()[0].isPrint() || key.key() == Qt::Key_Backspace);
    return typed && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ? key.text()[0] : QChar();
}

/// False when the button is disabled.
bool Press(Control& button) {
    const bool enabled = button.IsEnable();
    button.Click();
    return enabled;
}

} // namespace

void WinStart::ButtonNew() {
    TableUnlockAll();
    VOSeekFailed(kTransa);
    liEditRecord = 0;
    FieldCatatan({});
    oBASPelanggan.Reset();
    oDCBTransaksi.oBTransaksi.Zap();

    const Date date = DBKontroGet().dAktif;
    // The counter is cleared all the same (a sale just stored must not stay to be stored again); on No
    // a new day shows no rate, for the cashier to type or look up again.
    std::ignore = oDCNilaiDari.Tanggal(date);
    oCCButtonBatal.Disable();
    ShowInfo(date, Tr("*** RECORD BARU ***", "*** NEW RECORD ***"), oBrushNormal);
    ShowDateOnBoards();
    AssignPelanggan();
    SetFocusControl();
}

void WinStart::SetFocusControl() {
    oDCBTransaksi.SetFocus();
}

// The currencies and the lines

void WinStart::ButtonMUDari() {
    PickCurrency(oCCButtonMUDari);
}

void WinStart::ButtonMUKe() {
    PickCurrency(oCCButtonMUKe);
}

void WinStart::PickCurrency(PBMataUang& button) {
    WinPilihMataUang picker(this);
    picker.ObjectCB(button);
    picker.Show();
    if (picker.Result() == 1)
        button.Value(picker.Selection());
}

void WinStart::ButtonShortcut(int number) {
    if (const PBShortcutMU& pair = *oCCButtonShortcuts.at(number - 1); pair.MUFrom() > 0) {
        // Both sides are looked up at once: a No about the rates leaves the pair as it was, both sides.
        const int from = oCCButtonMUDari.ID(), to = oCCButtonMUKe.ID();
        oCCButtonMUDari.Untold(pair.MUFrom());
        oCCButtonMUKe.Untold(pair.MUTo());
        const ::Result<::DBMaUang> received = Return_DBMaUang(oCCButtonMUDari.ID(), kRateNotRead.Text());
        const ::Result<::DBMaUang> paid =
            received ? Return_DBMaUang(oCCButtonMUKe.ID(), kRateNotRead.Text()) : received.Error();
        if (!paid || !oDCNilaiDari.Pair(*received, *paid)) {
            oCCButtonMUDari.Untold(from);
            oCCButtonMUKe.Untold(to);
        }
    }
    SetFocusControl();
}

void WinStart::ButtonMasukList() {
    // The codes are read again, as a currency may have been renamed; a No leaves the line on the counter.
    const ::Result<::DBMaUang> received = Return_DBMaUang(oCCButtonMUDari.ID(), kStepNotDone.Text());
    const ::Result<::DBMaUang> paid =
        received ? Return_DBMaUang(oCCButtonMUKe.ID(), kStepNotDone.Text()) : received.Error();
    if (!paid)
        return;
    const ExchangeLine line{.mu_dari = RTrim(received->cKode),
                            .mu_dari_n = oDCNilaiDari.Value().AsNumber(),
                            .kurs = oDCKurs.Value().AsNumber(),
                            .mu_ke = RTrim(paid->cKode),
                            .mu_ke_n = oDCNilaiKe.Value().AsNumber(),
                            .catatan = oDCNilaiDari.CatatanKurs()};
    if (line.mu_dari_n <= 0 || line.mu_ke_n <= 0 || line.mu_dari.isEmpty() || line.mu_ke.isEmpty())
        return;
    oDCKembali.Caption("...");
    oDCBTransaksi.oBTransaksi.Add(line);
    oDCBTransaksi.CalcTotal();
    oDCNilaiDari.Value(0);
    SetFocusControl();
}

void WinStart::ButtonHapus() {
    oDCBTransaksi.DeleteOrRestore();
}

void WinStart::ButtonHapusSemua() {
    oDCBTransaksi.BrowserHapusSemua();
}

// The customer and the note

void WinStart::ButtonPelanggan() {
    WinPelanggan dialog(this);
    dialog.ASPelanggan(oBASPelanggan);
    dialog.Show();
    if (dialog.Result() == 1)
        AssignPelanggan();
}

void WinStart::AssignPelanggan() {
    const QString name = oBASPelanggan.Name().replace("&", "&&");
    oCCButtonPelanggan.Captions(name.isEmpty() ? QString("...  (F5)") : name);
}

void WinStart::ButtonIsiCatatan() {
    WinStartCatatanE editor(this);
    editor.oDCCatatan.Value(cCatatan);
    editor.Show();
    if (editor.Result() == 1)
        FieldCatatan(editor.cCatatan);
}

void WinStart::FieldCatatan(const QString& note) {
    cCatatan = RTrim(note);
    oWinStartCatatan.ShowNote(cCatatan);
}

// The keys

bool WinStart::CheckKeyEvent(const QKeyEvent& key) {
    wSistemIdle = 0;
    const QChar character = CharacterOf(key);
    return RunKey(key) || (!character.isNull() && (RunLetter(character.toUpper()) || TypeAhead(key))) ||
           CounterForm::CheckKeyEvent(key);
}

bool WinStart::RunKey(const QKeyEvent& key) {
    const std::pair<Qt::Key, Control*> buttons[] = {{Qt::Key_Space, &oCCButtonHapusSemua},
                                                    {Qt::Key_F5, &oCCButtonPelanggan},
                                                    {Qt::Key_F7, &oCCButtonMUDari},
                                                    {Qt::Key_F8, &oCCButtonMUKe},
                                                    {Qt::Key_F12, &oCCButtonMasukList}};
    for (const auto& [code, button] : buttons) {
        if (IsKey(key, code))
            return Press(*button);
    }
    if (IsKey(key, Qt::Key_M, Qt::AltModifier))
        return Press(oCCButtonMenu);
    if (!IsKey(key, Qt::Key_F11) || oDCBTransaksi.LastRecNo() == 0)
        return false;
    SetFocusControl();
    return true;
}

bool WinStart::RunLetter(QChar letter) {
    if (const qsizetype pair = kShortcutLetters.indexOf(letter); pair >= 0)
        return Press(*oCCButtonShortcuts[pair]);
    if (letter != u'C')
        return false;
    RunAlone([this] { ButtonIsiCatatan(); });
    return true;
}

/// A customer who pays in the base currency names the foreign amount he wants, so that is what is typed.
bool WinStart::TypeAhead(const QKeyEvent& key) {
    const QWidget* focus = focusWidget();
    if (focus == &oDCNilaiDari || focus == &oDCKurs || focus == &oDCNilaiKe)
        return false;
    SingleLineEdit* field = &oDCNilaiDari;
    if (oCCButtonMUDari.Value().AsNumber() == kBaseCurrency)
        field = &oDCNilaiKe;
    field->SetFocus();
    // Sent, not posted: the next key may already be waiting.
    QCoreApplication::sendEvent(field, std::unique_ptr<QKeyEvent>(key.clone()).get());
    return true;
}
