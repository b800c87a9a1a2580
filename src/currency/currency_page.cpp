#include "currency/currency_page.h"

#include "currency/currencies.h"
#include "currency/look.h"
#include "data/position.h"
#include "foundation/boxes.h"
#include "platform/runtime/text.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/push_button.h"
#include "ui/framework/input_filter.h"
#include "ui/lists/b_browser.h"

namespace {

DBMaUang NewCurrency() {
    DBMaUang currency;
    currency.lMUKali = true;
    currency.wDecimal = 2;
    return currency;
}

void Change(DBMaUang& currency, const QString& field, const Value& value) {
    if (field == "KODE")
        currency.cKode = value.AsText();
    else if (field == "NAMA")
        currency.cNama = value.AsText();
    else if (field == "MU_KALI")
        currency.lMUKali = value.AsLogic();
    else if (field == "DECIMAL")
        currency.wDecimal = value.AsInt();
    else
        currency.dwUnit = value.AsInt();
}

} // namespace

CurrencyPage::CurrencyPage(QWidget* owner)
    : GridPage(owner, "WinMataUang"),
      oDCMataUang(AddGrid(*this, "MataUang", {4, 4, 612, 296})),
      rows_({{"ID", Value::Type::Number, 3},
             {"KODE", Value::Type::Text, 3},
             {"NAMA", Value::Type::Text, 30},
             {"DECIMAL", Value::Type::Number, 1},
             {"UNIT", Value::Type::Number, 6},
             {"MU_KALI", Value::Type::Logic, 1}}) {
    Add<PushButtonBitmap>(
        {"ButtonTambah", {4, 304, 100, 24}, {"TAMBAH  (Ins)", "ADD  (Ins)"}, ButtonLook(kGoFace)},
        &CurrencyPage::ButtonTambah);
    Add<PushButtonBitmap>(
        {"ButtonHapus", {104, 304, 100, 24}, {"HAPUS  (Del)", "DELETE  (Del)"}, ButtonLook(kStopFace)},
        &CurrencyPage::ButtonHapus);
    Add<FixedText>({"Petunjuk",
                    {212, 304, 404, 24},
                    {"Kurs berlaku untuk satu Unit. Spasi: jumlah dikali kurs, atau dibagi kurs.",
                     "A rate is for one Unit. Space: amounts are multiplied by the rate, or divided."},
                    kHintLook});

    oDCMataUang.Editable = true;
    oDCMataUang.Use(rows_, {{"KODE", Tr("Kode", "Code"), 90, {}, "@!"},
                            {"NAMA", Tr("Nama", "Name"), 400},
                            NumberColumn("DECIMAL", {"Desimal", "Decimals"}, 110, "9"),
                            NumberColumn("UNIT", "Unit", 130, "999,999"),
                            {"MU_KALI", Tr("Dikali Kurs", "Times Rate"), 120}});
    const auto is_base = [](const gui::ServerRow& row) { return row["ID"] == Value(kBaseCurrency); };
    oDCMataUang.ColorConditions = {{is_base, {}, QColor(255, 250, 205)}};
    oDCMataUang.MayEdit = [this](const gui::DataColumn& column) { return MayEdit(column.name); };
    oDCMataUang.AcceptEdit = [this](const gui::DataColumn& column, const Value& value) {
        return Save(column.name, value);
    };
    // Where another computer's latch keeps the currency out, No leaves the row as it was edited.
    connect(&oDCMataUang, &BBrowser::CellEdited, this, [this] {
        if (const ::Result<DBMaUang> currency = CurrencyByIDOrAsk(CurrentID(), kStepNotDone.Text()))
            ShowRow(*currency);
    });
}

void CurrencyPage::Enter() {
    Load();
    oDCMataUang.GoToCell(1, "KODE");
    oDCMataUang.SetFocus();
}

bool CurrencyPage::MayLeave() {
    return oDCMataUang.EditClose();
}

// Where another computer's latch keeps the currencies out, No leaves the rows as they were, never fewer.
void CurrencyPage::Load() {
    const ::Result<std::vector<DBMaUang>> currencies = AllCurrenciesOrAsk(true, kStepNotDone.Text());
    if (!currencies)
        return;
    const gui::SuspendedNotification quiet(rows_);
    rows_.Zap();
    for (const DBMaUang& currency : *currencies) {
        rows_.Append();
        ShowRow(currency);
    }
}

void CurrencyPage::ShowRow(const DBMaUang& currency) {
    rows_.FieldPut("ID", currency.dwID);
    rows_.FieldPut("KODE", currency.cKode);
    rows_.FieldPut("NAMA", currency.cNama);
    rows_.FieldPut("DECIMAL", currency.wDecimal);
    rows_.FieldPut("UNIT", currency.dwUnit);
    rows_.FieldPut("MU_KALI", currency.lMUKali);
}

bool CurrencyPage::MayEdit(const QString& field) const {
    // The base currency has no rate for these two to apply to.
    return CurrentID() != kBaseCurrency || (field != "UNIT" && field != "MU_KALI");
}

bool CurrencyPage::Save(const QString& field, const Value& value) {
    // Read afresh, so that what another computer has changed in the other fields stays.
    ::Result<DBMaUang> read = CurrencyByIDOrAsk(CurrentID(), kNothingSavedYet.Text());
    if (!read)
        return false;
    DBMaUang& currency = *read;
    if (currency.dwID == 0) {
        currency = NewCurrency();
        currency.dwID = CurrentID();
        currency.cKode = rows_.FieldGet("KODE").AsText();
    }
    Change(currency, field, value);
    const int id = SaveCurrency(this, currency);
    if (id != 0)
        rows_.FieldPut("ID", id);
    return id != 0;
}

void CurrencyPage::ButtonTambah() {
    if (!oDCMataUang.EditClose())
        return;
    rows_.GoBottom();
    if (CurrentID() != 0) {
        rows_.Append();
        ShowRow(NewCurrency());
    }
    oDCMataUang.SetFocus();
    oDCMataUang.GoToCell(rows_.LastRec(), "KODE");
}

void CurrencyPage::ButtonHapus() {
    if (!oDCMataUang.EditClose())
        return;
    const int id = CurrentID();
    const QString question =
        Tr("Hapus mata uang %1 beserta semua kursnya ?", "Delete the currency %1 with all its rates ?");
    // There is nothing to ask about a blank row, and the base currency is refused anyway.
    const bool wanted =
        id == 0 || id == kBaseCurrency ||
        BoxAsk(this, Tr("Hapus", "Delete"), question.arg(RTrim(rows_.FieldGet("KODE").AsText())));
    if (wanted && (id == 0 || DeleteCurrency(this, id)))
        rows_.Delete();
    oDCMataUang.SetFocus();
}

bool CurrencyPage::CheckKeyEvent(const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_Insert))
        GetObject("ButtonTambah")->Click();
    else if (IsKey(key, Qt::Key_Delete) && !oDCMataUang.Editor())
        GetObject("ButtonHapus")->Click();
    else
        return GridPage::CheckKeyEvent(key);
    return true;
}
