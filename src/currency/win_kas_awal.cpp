#include "currency/win_kas_awal.h"

#include "currency/conversion.h"
#include "currency/currencies.h"
#include "currency/look.h"
#include "currency/opening_cash.h"
#include "data/db_kontro.h"
#include "data/position.h"
#include "data/users.h"
#include "ui/controls/fixed_text.h"
#include "ui/lists/b_browser.h"

WinKasAwal::WinKasAwal(QWidget* owner)
    : DialogWindow(owner, {"WinKasAwal", 360, 350, {"Kas Awal", "Opening Cash"}}),
      oDCKas(AddGrid(*this, "Kas", {4, 31, 352, 282})),
      date_(DBKontroGet().dAktif),
      rows_({{"MU", Value::Type::Text, 3},
             {"NAMA", Value::Type::Text, 30},
             {"AWAL", Value::Type::Number, 15, kAmountDecimals}}) {
    auto& title = Add<FixedText>({"Judul", {4, 4, 352, 23}, {}, kTitleLook});
    Add<FixedText>({"Petunjuk",
                    {4, 317, 238, 29},
                    {"Ketik jumlahnya, lalu Enter: langsung tersimpan.",
                     "Type an amount and press Enter: it is saved at once."},
                    kHintLook});
    AddCloseButton(*this, {246, 317, 110, 29});

    const ::Result<QString> user = Load();
    title.Caption(user ? user->trimmed() + "  -  " + DateTitle(date_)
                       : Tr("KAS AWAL ", "OPENING CASH ") + kNotRead.Text());
    rows_.GoTop();

    oDCKas.Editable = true;
    oDCKas.Use(rows_, {FixedColumn("MU", {"Kode", "Code"}, 70), FixedColumn("NAMA", {"Nama", "Name"}, 240),
                       NumberColumn("AWAL", {"Kas Awal", "Opening Cash"}, 180, kAmountPicture)});
    oDCKas.AcceptEdit = [this](const gui::DataColumn&, const Value& amount) {
        return Save(amount.AsNumber());
    };
}

// Where another computer's latch keeps the user, the currencies or an amount out, No leaves no rows rather
// than some, or an amount read as none; the title says that they were not read. One question is asked.
::Result<QString> WinKasAwal::Load() {
    const QString if_not = kStepNotDone.Text();
    const ::Result<QString> user = GetUserActiveOrAsk(if_not);
    VU_TRY(user);
    ::Result<std::vector<DBMaUang>> currencies = AllCurrenciesOrAsk(true, if_not);
    VU_TRY(currencies);
    // The base currency first: every till has it.
    std::ranges::stable_partition(*currencies,
                                  [](const DBMaUang& each) { return each.dwID == kBaseCurrency; });
    for (const DBMaUang& currency : *currencies) {
        const ::Result<Decimal> amount = OpeningCashOrAsk(date_, currency.cKode, if_not);
        if (!amount) {
            rows_.Zap();
            return amount.Error();
        }
        rows_.Append({currency.cKode, currency.cNama, *amount});
    }
    return user;
}

bool WinKasAwal::Save(const Decimal& amount) {
    return SaveOpeningCash(this, date_, rows_.FieldGet("MU").AsText(), amount);
}

bool WinKasAwal::QueryClose() {
    return oDCKas.EditClose();
}
