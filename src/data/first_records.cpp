#include "data/db_mauang.h"
#include "data/stamp.h"
#include "data/table_access.h"
#include "data/table_id.h"
#include "data/tables.h"
#include "data/user_accounts.h"
#include "data/users.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "foundation/random_text.h"
#include "platform/system/clock.h"

namespace {

const Area kFilled = "VQTABLE";
const Area kCounters = "TABLID";

constexpr int kDataIDDigits = 8;
constexpr int kIdleSeconds = 15;
/// One short of the last currency. The next ID drawn skips those that are taken.
constexpr int kFirstCurrencyCounter = 15;

struct Currency {
    const char *code, *name;
    int decimals;
};

/// In the order of their IDs.
constexpr Currency kCurrencies[] = {
    {"IDR", "Indonesia Rupiah", 0},      {"SGD", "Singapore Dollar", 2},
    {"MYR", "Malaysia Ringgit", 2},      {"USD", "US Dollar", 2},
    {"CNY", "China Yuan Renminbi", 2},   {"JPY", "Japan Yen", 2},
    {"TWD", "New Taiwan Dollar", 2},     {"THB", "Thailand Baht", 2},
    {"KRW", "Republic of Korea Won", 0}, {"HKD", "Hongkong Dollar", 2},
    {"AUD", "Australia Dollar", 2},      {"BND", "Brunei Dollar", 2},
    {"INR", "India Rupee", 2},           {"NZD", "New Zealand Dollar", 2},
    {"PHP", "Philippines Peso", 2},      {"EUR", "Euro", 2},
};

void OpenOrQuit(const QString& file, const Area& area, const QString& folder) {
    if (!VOOpen(file, area, {}, folder, false))
        VOQuit();
}

void FillTable(const InitDBTable& table, const QString& folder, const std::function<void()>& write) {
    OpenOrQuit(table.FileName(), kFilled, folder);
    write();
    VOCommitDB(kFilled);
    VOCloseArea(kFilled);
}

void FillAndCount(const InitDBTable& table, const QString& folder, Counter counter, int last_id,
                  const std::function<void()>& write) {
    OpenOrQuit(TableFileName(kTablID), kCounters, folder);
    FillTable(table, folder, write);
    TableIDUpdateEx(nullptr, counter, last_id, kCounters);
    VOCloseArea(kCounters);
}

/// With the system's creation stamp, where the table has one.
void Append(std::initializer_list<std::pair<QString, Value>> values) {
    VOAppend(kFilled, nullptr, false, true);
    VOFieldsPut(kFilled, values);
    Stamp{Stamp::kCreated, kSystemUser, sys::Today(), "01:01:01"}.Put(kFilled);
}

} // namespace

void InitDB_Pelang::NewTableRecords(const QString& folder, QObject* /*owner*/) {
    FillTable(*this, folder, [] { Append({{"ID", -1}, {"NAMA", "---"}}); });
}

void NewInitDB_Kontro::NewTableRecords(const QString& folder, QObject* /*owner*/) {
    FillTable(*this, folder, [] {
        // clang-format off
        Append({
            {"DATAID", RetRandomNumber(kDataIDDigits)},
            {"VERSI", kDataVersion},
            {"BAHASA", kIndonesian},
            {"NAMA", "*** VU-ROZID ***"},
            {"DRAWER_COM", kDefaultDrawerCommand},
            {"SC_MU_1A", 1}, {"SC_MU_1B", 2},
            {"SC_MU_2A", 1}, {"SC_MU_2B", 3},
            {"SC_MU_3A", 1}, {"SC_MU_3B", 4},
            {"SC_MU_4A", 2}, {"SC_MU_4B", 1},
            {"SC_MU_5A", 3}, {"SC_MU_5B", 1},
            {"SC_MU_6A", 4}, {"SC_MU_6B", 1},
            {"KURS_TIPE2", true},
            {"KURS_BOARD", kIdleSeconds},
            {"SYS_LOGOFF", 0},
            {"AKTIF", sys::Today()},
        });
        // clang-format on
    });
}

void NewInitDB_MaUang::NewTableRecords(const QString& folder, QObject* /*owner*/) {
    FillAndCount(*this, folder, Counter::Currency, kFirstCurrencyCounter, [this] {
        int id = 0;
        for (const Currency& currency : kCurrencies) {
            ++id;
            NewTableRecordsEx(id, currency.code, currency.name, id != kBaseCurrency, currency.decimals);
        }
    });
}

bool NewInitDB_MaUang::NewTableRecordsEx(int id, const QString& code, const QString& name, bool multiply,
                                         int decimals) {
    Append({{"ID", id}, {"KODE", code}, {"NAMA", name}, {"MU_KALI", multiply}, {"DECIMAL", decimals}});
    return true;
}

void NewInitDB_Securi::NewTableRecords(const QString& folder, QObject* /*owner*/) {
    FillAndCount(*this, folder, Counter::User, kAdministratorID, [] {
        Append(
            {{"ID", kAdministratorID}, {"USER", "Admin"}, {"PEMILIK", "Administrator"}, {"PASSRESET", true}});
        const QString all_but_opening_cash = QString(kRightCount - 1, u'1') + "0";
        VOFieldPutBytes(kFilled, "SECURI", Credentials::Temporary(all_but_opening_cash).Stored());
    });
}
