#include "currency/rate_page.h"

#include "currency/conversion.h"
#include "currency/currencies.h"
#include "currency/look.h"
#include "data/db_kontro.h"
#include "data/position.h"
#include "foundation/boxes.h"
#include "platform/runtime/text.h"
#include "ui/controls/date_fields.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/push_button.h"
#include "ui/framework/input_filter.h"
#include "ui/lists/b_browser.h"

namespace {

constexpr int kHistoryRows = 100;
const Date kLastDay(9999, 12, 31);
const Bilingual kBuying("Kurs Beli", "Buying"), kSelling("Kurs Jual", "Selling");

std::vector<gui::ServerField> WithRates(std::vector<gui::ServerField> fields) {
    fields.push_back({"TANGGAL", Value::Type::Date, 8});
    fields.push_back({"KURS_BELI", Value::Type::Number, 11, kRateDecimals});
    fields.push_back({"KURS_JUAL", Value::Type::Number, 11, kRateDecimals});
    return fields;
}

} // namespace

RatePage::RatePage(QWidget* owner)
    : GridPage(owner, "WinKurs"),
      oDCTanggal(Add<SLETanggal>({"Tanggal", {84, 6, 84, 19}, {}, kEntryLook})),
      oDCKurs(AddGrid(*this, "Kurs", {4, 31, 416, 269}, 11)),
      rows_(WithRates({{"ID", Value::Type::Number, 3},
                       {"KODE", Value::Type::Text, 3},
                       {"NAMA", Value::Type::Text, 30},
                       {"UNIT", Value::Type::Number, 6}})),
      history_(WithRates({})) {
    Add<FixedText>({"TanggalText", {4, 6, 76, 19}, {"Tanggal (F5) :", "Date (F5) :"}, kLabelLook});
    Add<FixedText>({"InfoTanggal", {174, 4, 246, 23}, {}, kTitleLook});
    Add<PushButtonBitmap>(
        {"ButtonHapus", {4, 304, 100, 24}, {"HAPUS  (Del)", "DELETE  (Del)"}, ButtonLook(kStopFace)},
        &RatePage::ButtonHapus);
    Add<FixedText>(
        {"Petunjuk",
         {112, 304, 504, 24},
         {"Ketik kurs, lalu Enter. Hijau: diisi untuk tanggal ini. Kurs lama berlaku sampai diganti.",
          "Type a rate and press Enter. Green: entered for this date. An older rate holds until it is replaced."},
         kHintLook});
    AddHistory();
    SetUpGrid();
    oDCTanggal.Value(DBKontroGet().dAktif);
}

void RatePage::SetUpGrid() {
    oDCKurs.Editable = true;
    oDCKurs.Use(rows_, {FixedColumn("KODE", {"Kode", "Code"}, 54), FixedColumn("NAMA", {"Nama", "Name"}, 172),
                        FixedColumn("UNIT", "Unit", 60), FixedColumn("TANGGAL", {"Sejak", "Since"}, 96),
                        NumberColumn("KURS_BELI", kBuying, 110, kRatePicture),
                        NumberColumn("KURS_JUAL", kSelling, 110, kRatePicture)});
    const auto is_unfinished = [this](const gui::ServerRow& row) {
        return unfinished_.contains({row["ID"].AsInt(), Day()});
    };
    const auto is_of_the_day = [this](const gui::ServerRow& row) {
        return !Day().IsEmpty() && row["TANGGAL"].AsDate() == Day();
    };
    const auto has_none = [](const gui::ServerRow& row) { return row["TANGGAL"].IsEmpty(); };
    oDCKurs.ColorConditions = {{is_unfinished, {}, QColor(255, 215, 215)},
                               {is_of_the_day, {}, QColor(214, 250, 214)},
                               {has_none, QColor(110, 110, 120), {}}};
    oDCKurs.AcceptEdit = [this](const gui::DataColumn& column, const Value& rate) {
        return Save(column.name, rate.AsNumber());
    };
    connect(&oDCKurs, &BBrowser::CellEdited, this,
            [this] { ShowRates() ? ShowHistory() : HistoryNotRead(); });
    connect(&oDCKurs, &BBrowser::CurrentRowChanged, this, &RatePage::ShowHistory);
}

void RatePage::AddHistory() {
    history_title_ = &Add<FixedText>({"RiwayatText", {424, 4, 192, 23}, {}, kTitleLook});
    BBrowser& grid = AddGrid(*this, "Riwayat", {424, 31, 192, 269}, 9);
    grid.setFocusPolicy(Qt::NoFocus);
    grid.Use(history_, {FixedColumn("TANGGAL", {"Tanggal", "Date"}, 80),
                        FixedColumn("KURS_BELI", kBuying, 92), FixedColumn("KURS_JUAL", kSelling, 92)});
}

Date RatePage::Day() const {
    return oDCTanggal.Value().AsDate();
}

void RatePage::Enter() {
    Load();
    oDCKurs.GoToCell(1, "KURS_BELI");
    oDCKurs.SetFocus();
}

void RatePage::Event_EditChange(Control& edit) {
    if (&edit == &oDCTanggal)
        Load();
}

// Where another computer's latch keeps the currencies or a rate out, No leaves no rows rather than some
// without their rates; the title says that they were not read. What was typed and not saved stays.
void RatePage::Load() {
    const QString title = Day().IsEmpty() ? QString() : DateTitle(Day());
    const gui::SuspendedNotification quiet(rows_);
    const int row = rows_.RecNo();
    rows_.Zap();
    const ::Result<std::vector<DBMaUang>> currencies = AllCurrenciesOrAsk(false, kStepNotDone.Text());
    bool read = bool(currencies);
    for (const DBMaUang& currency : currencies.ValueOr({})) {
        rows_.Append({currency.dwID, currency.cKode, currency.cNama, currency.dwUnit});
        if (!(read = ShowRates()))
            break;
    }
    if (!read) {
        rows_.Zap();
        GetObject("InfoTanggal")->Caption(Tr("KURS ", "RATES ") + kNotRead.Text());
        HistoryNotRead();
        return;
    }
    GetObject("InfoTanggal")->Caption(title);
    rows_.GoTo(std::min(row, rows_.LastRec()));
    ShowHistory();
}

bool RatePage::ShowRates() {
    const auto typed = unfinished_.find({CurrentID(), Day()});
    const ::Result<Rates> rates = typed != unfinished_.end()
                                      ? ::Result<Rates>(typed->second)
                                      : RatesOnOrAsk(CurrentID(), Day(), kStepNotDone.Text());
    if (!rates)
        return false;
    rows_.FieldPut("TANGGAL", rates->date);
    rows_.FieldPut("KURS_BELI", rates->buying);
    rows_.FieldPut("KURS_JUAL", rates->selling);
    return true;
}

void RatePage::ShowHistory() {
    if (CurrentID() == 0) // no currency: nothing to read
        return ShowHistoryRows({}, {});
    const ::Result<std::vector<Rates>> rows =
        RateHistoryOrAsk(CurrentID(), kLastDay, kHistoryRows, kStepNotDone.Text());
    rows ? ShowHistoryRows(*rows, {}) : HistoryNotRead();
}

void RatePage::HistoryNotRead() {
    ShowHistoryRows({}, ": " + kNotRead.Text());
}

void RatePage::ShowHistoryRows(const std::vector<Rates>& rows, const QString& note) {
    history_title_->Caption(Tr("RIWAYAT ", "HISTORY ") + rows_.FieldGet("KODE").AsText() + note);
    const gui::SuspendedNotification quiet(history_);
    history_.Zap();
    for (const Rates& rates : rows)
        history_.Append({rates.date, rates.buying, rates.selling});
    history_.GoTop();
}

bool RatePage::Save(const QString& field, const Decimal& rate) {
    if (const QString fault = RateFault(rate); !fault.isEmpty()) {
        BoxError(this, fault);
        return false;
    }
    Rates rates{rows_.FieldGet("KURS_BELI").AsNumber(), rows_.FieldGet("KURS_JUAL").AsNumber()};
    (field == "KURS_BELI" ? rates.buying : rates.selling) = rate;
    if (!Day().IsEmpty() && (rates.buying.IsZero() || rates.selling.IsZero())) {
        unfinished_[{CurrentID(), Day()}] = rates;
        return true;
    }
    rates.date = Day();
    if (!SaveRates(this, CurrentID(), rates))
        return false;
    unfinished_.erase({CurrentID(), Day()});
    return true;
}

bool RatePage::MayLeave() {
    if (!oDCKurs.EditClose())
        return false;
    while (!unfinished_.empty()) {
        const auto [key, rates] = *unfinished_.begin();
        const QString question = Tr(
            "Kurs %1 belum tersimpan: kurs beli dan kurs jual harus diisi keduanya.\nBuang ?",
            "The rates of %1 are not saved: both the buying and the selling rate are needed.\nDiscard them ?");
        const ::Result<QString> code = CodeOf(key.first);
        if (!code) // the page stays, its rates still typed
            return false;
        if (!BoxAsk(this, Tr("Kurs", "Exchange Rate"), question.arg(*code))) {
            oDCTanggal.Value(key.second);
            GoToRate(key.first, rates.buying.IsZero() ? "KURS_BELI" : "KURS_JUAL");
            return false;
        }
        unfinished_.erase(key);
    }
    return true;
}

int RatePage::RowOf(int currency_id) const {
    for (int row = 1; row <= rows_.LastRec(); ++row) {
        if (rows_.Row(row)["ID"] == Value(currency_id))
            return row;
    }
    return 0;
}

::Result<QString> RatePage::CodeOf(int currency_id) const {
    if (const int row = RowOf(currency_id))
        return RTrim(rows_.Row(row)["KODE"].AsText());
    const Bilingual stays("halaman ini tetap terbuka, kurs yang diketik tetap ada.",
                          "this page stays open with the rates typed.");
    const ::Result<DBMaUang> currency = CurrencyByIDOrAsk(currency_id, stays.Text());
    VU_TRY(currency);
    return currency->dwID == 0 ? kNoCurrencyCode : RTrim(currency->cKode);
}

void RatePage::GoToRate(int currency_id, const QString& field) {
    if (const int row = RowOf(currency_id))
        oDCKurs.GoToCell(row, field);
    oDCKurs.SetFocus();
}

void RatePage::ButtonHapus() {
    if (!oDCKurs.EditClose() || rows_.Eof())
        return;
    const QString title = Tr("Hapus", "Delete"), code = RTrim(rows_.FieldGet("KODE").AsText());
    if (unfinished_.erase({CurrentID(), Day()}) == 0) {
        const QString question = Tr("Hapus kurs %1 tanggal %2 ?", "Delete the rates of %1 on %2 ?");
        const QString none =
            Tr("Tidak ada kurs %1 yang diisi untuk tanggal %2.", "No rates of %1 were entered for %2.");
        if (rows_.FieldGet("TANGGAL").AsDate() != Day())
            BoxInfo(this, title, none.arg(code, Day().ToText()));
        else if (BoxAsk(this, title, question.arg(code, Day().ToText())))
            DeleteRates(this, CurrentID(), Day());
    }
    Load();
    oDCKurs.SetFocus();
}

bool RatePage::CheckKeyEvent(const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_F5) && oDCKurs.EditClose())
        oDCTanggal.SetFocus();
    else if (IsKey(key, Qt::Key_Delete) && oDCKurs.IsGotFocus())
        GetObject("ButtonHapus")->Click();
    else
        return GridPage::CheckKeyEvent(key);
    return true;
}
