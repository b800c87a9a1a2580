#include "currency/currencies.h"

#include "currency/conversion.h"
#include "currency/records.h"
#include "data/db_server.h"
#include "data/records.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"

namespace {

Result<DBMaUang> FindOrAsk(const QString& tag, const Value& key, const QString& if_not) {
    const PositionGuard guard(kMaUang, tag);
    VU_TRY(SeekOrAsk(kMaUang, key, if_not));
    return DBMaUang(kMaUang);
}

QString CodeOf(const DBMaUang& currency) {
    return currency.dwID == 0 ? kNoCurrencyCode : RTrim(currency.cKode);
}

/// False after a box, or after the user would not wait for another computer's latch (`if_not`).
bool SeekOrReport(const Area& currencies, QObject* owner, int id, const Bilingual& if_not) {
    const Result<bool> found = SeekOrAsk(currencies, id, if_not.Text());
    if (!found)
        return false;
    if (*found)
        return true;
    BoxError(owner, Tr("Mata uang ini sudah dihapus !", "This currency has been deleted !"));
    return false;
}

} // namespace

DBMaUang CurrencyByID(int id) {
    return Needed(kMaUang, CurrencyByIDOrAsk(id, kLatchEndsProgram.Text()), "Seek");
}

Result<DBMaUang> CurrencyByIDOrAsk(int id, const QString& if_not) {
    return FindOrAsk("ID", id, if_not);
}

QString Return_MaUang(int id) {
    return CodeOf(CurrencyByID(id));
}

QString Return_MUDasar() {
    return Return_MaUang(kBaseCurrency);
}

Result<std::vector<DBMaUang>> AllCurrenciesOrAsk(bool with_base, const QString& if_not) {
    const PositionGuard guard(kMaUang, "KODE");
    std::vector<DBMaUang> currencies;
    VU_TRY(GoTopOrAsk(kMaUang, if_not));
    while (!kMaUang->Eof()) {
        if (with_base || kMaUang.Int("ID") != kBaseCurrency)
            currencies.emplace_back(kMaUang);
        VU_TRY(SkipOrAsk(kMaUang, if_not));
    }
    return currencies;
}

Result<DBMaUang> Return_DBMaUangEx(const QString& code, const QString& if_not) {
    const QString key = Upper(AllTrim(code));
    const int width = VOFieldLen(kMaUang, "KODE");
    return key.size() > width ? DBMaUang() : FindOrAsk("KODE", PadR(key, width), if_not);
}

Result<QString> CodeOrAsk(int id, const QString& if_not) {
    const Result<DBMaUang> currency = CurrencyByIDOrAsk(id, if_not);
    VU_TRY(currency);
    return CodeOf(*currency);
}

Result<QString> CurrencyFault(const DBMaUang& currency, const QString& if_not) {
    const QString code = Upper(AllTrim(currency.cKode));
    if (code.isEmpty())
        return Tr("Kode tidak boleh kosong !", "The code cannot be empty !");
    if (code == kNoCurrencyCode || code.size() > VOFieldLen(kMaUang, "KODE"))
        return Tr("Kode %1 tidak boleh dipakai !", "The code %1 cannot be used !").arg(code);
    const Result<DBMaUang> other = Return_DBMaUangEx(code, if_not);
    VU_TRY(other);
    if (other->dwID != 0 && other->dwID != currency.dwID)
        return Tr("Kode %1 sudah ada !", "The code %1 already exists !").arg(code);
    if (currency.wDecimal < 0 || currency.wDecimal > kAmountDecimals)
        return Tr("Desimal harus 0 sampai %1 !", "The decimals must be from 0 to %1 !").arg(kAmountDecimals);
    if (currency.dwUnit < 1)
        return Tr("Unit paling sedikit 1 !", "The unit must be at least 1 !");
    return QString();
}

int SaveCurrency(QObject* owner, const DBMaUang& currency) {
    const Result<QString> fault = CurrencyFault(currency, kNothingSavedYet.Text());
    if (!fault) // the question has said that nothing is saved
        return 0;
    if (!fault->isEmpty()) {
        BoxError(owner, *fault);
        return 0;
    }
    const PositionGuard guard(kMaUang, "ID");
    const bool is_new = currency.dwID == 0;
    if (!is_new && !SeekOrReport(kMaUang, owner, currency.dwID, kNothingSavedYet))
        return 0;
    const bool written = WriteRecord(kMaUang, owner, is_new, [&] {
        if (!TableID(kMaUang, owner, false, Counter::Currency))
            return false;
        VOFieldsPut(kMaUang, {{"KODE", Upper(AllTrim(currency.cKode))},
                              {"NAMA", AllTrim(currency.cNama)},
                              {"MU_KALI", currency.lMUKali},
                              {"DECIMAL", currency.wDecimal},
                              {"UNIT", currency.dwUnit}});
        return true;
    });
    return written ? kMaUang.Int("ID") : 0;
}

bool DeleteCurrency(QObject* owner, int id) {
    if (id == kBaseCurrency) {
        BoxError(owner, Tr("Mata uang dasar tidak boleh dihapus !", "The base currency cannot be deleted !"));
        return false;
    }
    DBServer currencies(sys::JoinPath(Ret_Dir_DB(), TableFileName(kMaUang)));
    const PositionGuard rates(kKursMa);
    return currencies.IsOpen() && VOSetOrder(currencies, "ID") &&
           SeekOrReport(currencies, owner, id, kNothingDeleted) &&
           currencies.DBChildHapus(owner, "ID", "MAUANG_ID", {{kKursMa}});
}
