// The main window: saving a transaction, and reopening or cancelling a saved one.
#include "counter/receipt.h"
#include "counter/transaction_store.h"
#include "counter/win_bayar.h"
#include "counter/win_start.h"
#include "currency/currencies.h"
#include "data/db_kontro.h"
#include "data/position.h"
#include "data/table_access.h"
#include "data/user_accounts.h"
#include "foundation/globals.h"
#include "foundation/user_interface.h"
#include "platform/runtime/text.h"

void WinStart::ButtonSimpan() {
    const Right needed = liEditRecord > 0 ? Right::TransaksiBatal : Right::Transaksi;
    if (CheckSecurity(this, ActiveRightsGet(), needed, true) &&
        BoxAsk(this, Tr("Simpan?", "Save?"), Tr("Simpan transaksi tersebut ?", "Save this transaction ?"),
               Reply::Yes))
        ButtonSimpanEx();
}

void WinStart::ButtonSimpanEx() {
    const bool is_new = liEditRecord == 0;
    const Sale sale{liEditRecord, oBASPelanggan, cCatatan, oDCBTransaksi.oBTransaksi.Lines()};
    const QString fault = SaleFault(sale.lines);
    if (!fault.isEmpty())
        BoxError(this, fault);
    if (!fault.isEmpty() || (is_new && !TakePayment(CalcTotal(sale.lines)))) {
        SetFocusControl();
        return;
    }

    const WaitPointer wait;
    if (!StoreSale(this, sale))
        return;
    const DBKontro& settings = DBKontroGet();
    // The drawer and the printer may keep the program busy for seconds: the questions are gone by then.
    repaint();
    if (is_new)
        settings.OpenDrawer();
    if (!settings.lTanyaCetak ||
        BoxAsk(this, Tr("Cetak?", "Print?"), Tr("Cetak Nota ?", "Print Receipt ?"), Reply::Yes))
        CetakNota(this, true);
    ButtonNew();
}

/// Change is counted only when the customer pays in the base currency alone. False when he does not pay, or
/// when another computer's latch keeps the base currency out and the cashier would not wait: the sale then
/// stays on the counter, unsaved.
bool WinStart::TakePayment(const Totals& totals) {
    if (totals.terima.size() != 1)
        return true;
    const ::Result<::DBMaUang> base = CurrencyByIDOrAsk(kBaseCurrency, kNothingSavedYet.Text());
    if (!base)
        return false;
    if (totals.terima.front().mu_c != (base->dwID == 0 ? kNoCurrencyCode : RTrim(base->cKode)))
        return true;
    WinBayar payment(this);
    payment.oDCJumlah.Value(totals.terima.front().mu_nilai);
    payment.oDCBayar.Value(totals.terima.front().mu_nilai);
    payment.Show();
    if (payment.Result() != 1)
        return false;
    oDCKembali.Caption(Tr("KEMBALI: ", "CHANGE: ") + payment.oDCKembali.CurrentText().trimmed());
    return true;
}

void WinStart::ButtonPrev() {
    Browse(RecordButton::PBGoPrevious);
}

void WinStart::ButtonNext() {
    Browse(RecordButton::PBGoNext);
}

void WinStart::Browse(RecordButton direction) {
    // Another command may have moved the table since. Where another computer's latch keeps the sale out, No
    // leaves the counter as it was.
    if (liEditRecord > 0) {
        if (!VOGoto(kTransa, liEditRecord))
            return;
    } else {
        VOSeekFailed(kTransa);
    }
    PBMoveRecord(direction, kTransa, liEditRecord == 0, "ID");
}

bool WinStart::PBMoveRecordPre() {
    return VOCheckUserProtect(kTransa);
}

void WinStart::RefreshData() {
    if (kTransa->Eof())
        ButtonNew();
    else
        ButtonEdit();
}

void WinStart::ButtonEdit() {
    // The header is read once it is locked: whoever held it until then may have changed it.
    const std::optional<std::vector<ExchangeLine>> lines = ReopenSaleOrAsk(this);
    if (!lines)
        return; // what the counter showed stays
    liEditRecord = kTransa->Record();
    FieldCatatan(kTransa.Text("CATATAN"));
    oBASPelanggan.CopyFromHeader(kTransa);
    oDCBTransaksi.oBTransaksi.Zap();
    for (const ExchangeLine& line : *lines)
        oDCBTransaksi.oBTransaksi.Add(line);
    oDCBTransaksi.CalcTotal();

    const Date date = kTransa.Day("TANGGAL");
    // On No the lines shown are the stored ones all the same; another day's rate shows none.
    std::ignore = oDCNilaiDari.Tanggal(date);
    oCCButtonBatal.Enable();
    oDCInfoPukul.Caption(kTransa.Text("PUKUL"));
    if (const QString reason = kTransa.Text("ALS_BATAL"); reason.isEmpty())
        ShowInfo(date, "ID: " + kTransa.Number("ID").ToString(), oBrushEdit);
    else
        ShowInfo(date, reason, oBrushBatal);
    AssignPelanggan();
    SetFocusControl();
}

void WinStart::ButtonBatal() {
    if (liEditRecord == 0 || !CheckSecurity(this, ActiveRightsGet(), Right::TransaksiBatal, true) ||
        !VOGoto(kTransa, liEditRecord)) // on No at another computer's latch, the sale stays as it was
        return;
    WinAlasanBatal dialog(this);
    dialog.oDCAlasan.TextLimit(VOFieldLen(kTransa, "ALS_BATAL"));
    dialog.oDCAlasan.Value(kTransa.Text("ALS_BATAL"));
    dialog.Show();
    if (dialog.Result() == 1 && CancelSale(this, dialog.cAlasan))
        ButtonEdit();
}
