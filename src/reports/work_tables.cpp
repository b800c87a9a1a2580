#include "reports/work_tables.h"

#include "data/db_kontro.h"
#include "data/db_mauang.h"
#include "data/index_creation.h"
#include "data/position.h"
#include "data/table_access.h"
#include "data/table_structure.h"
#include "data/user_accounts.h"
#include "data/users.h"
#include "foundation/dates.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "foundation/user_interface.h"
#include "platform/system/clock.h"
#include "ui/framework/window.h"

namespace {

constexpr auto kNumber = table::FieldType::Number, kText = table::FieldType::Character,
               kDate = table::FieldType::Date, kLogic = table::FieldType::Logic;

const Area kHeader = "KONTRO", kQZMaUang = "QZMAUANG";

/// Every record of every work table holds 1 here, which links it to the header.
const table::Field kLink{"KONTRO", kNumber, 1};

table::Structure Joined(std::initializer_list<table::Structure> pieces) {
    table::Structure all;
    for (const table::Structure& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

/// Fields as a live table has them, under new names where those are given.
table::Structure Like(const Area& live, const QStringList& fields, const QStringList& new_names = {}) {
    return VORetStruct(live, nullptr, fields, new_names);
}

/// Leaves the table open only when it stands with its tag. `stem` is its path without the extension.
bool Build(Window& owner, const QString& stem, const Area& area, const table::Structure& structure,
           const QString& key) {
    const QString file = stem + ".DBF";
    if (!owner.lContinueProcess || !VOCreate(&owner, file, structure) ||
        !VOOpen(file, area, {}, VORetFileDir(file), false))
        return false;
    if (VOCreateOrder(area.Alias(), &owner, nullptr, {key, key}, stem + ".CDX"))
        return true;
    VOCloseArea(area);
    return false;
}

bool Finish(const Window& owner, const Area& area) {
    VOCommitDB(area);
    VOCloseArea(area);
    return owner.lContinueProcess;
}

/// By currency code. A refusal of another computer's latch that the user answered No is given as such.
Result<std::map<QString, Decimal>> OpeningCash(Date day) {
    std::map<QString, Decimal> sums;
    const QString if_not = kReportNotMade.Text();
    const PositionGuard guard(kKasAwl, "TANGGAL");
    VU_TRY(SeekOrAsk(kKasAwl, day, if_not));
    while (!kKasAwl->Eof() && kKasAwl.Day("TANGGAL") == day) {
        if (!IsShowOnlyUser() || kKasAwl.Int("SECURI_ID") == UserActiveGet())
            sums[kKasAwl.Text("MU")] += kKasAwl.Number("AWAL");
        VU_TRY(SkipOrAsk(kKasAwl, if_not));
    }
    return sums;
}

/// A window that repaints meanwhile may look up a currency; the walk then goes on from where it was.
Status PumpEventsAtCurrency() {
    const table::RecNo record = kMaUang->Record();
    PumpEvents();
    VOSetOrder(kMaUang, "ID");
    return GotoOrAsk(kMaUang, record, kReportNotMade.Text());
}

/// The currencies with a code, by ID, each with its opening cash.
Status CopyCurrencies(Window& owner, const table::Structure& copied,
                      const std::map<QString, Decimal>& opening_cash) {
    const QString if_not = kReportNotMade.Text();
    VOSetOrder(kMaUang, "ID");
    VU_TRY(GoTopOrAsk(kMaUang, if_not));
    while (!kMaUang->Eof() && owner.lContinueProcess) {
        VU_TRY(PumpEventsAtCurrency());
        const QString code = kMaUang.Text("KODE");
        if (!kMaUang->IsDeleted() && !code.isEmpty()) {
            VOAppend(kQZMaUang, &owner, false, true);
            VOFieldGetPutEx2(kQZMaUang, kMaUang, copied);
            const auto cash = opening_cash.find(code);
            VOFieldsPut(kQZMaUang,
                        {{"AWAL", cash == opening_cash.end() ? Decimal() : cash->second}, {"KONTRO", 1}});
        }
        VU_TRY(SkipOrAsk(kMaUang, if_not));
    }
    return {};
}

} // namespace

bool RepDB_Kontro(Window& owner, const QString& folder, int language, Date first_day, Date last_day,
                  const Decimal& value) {
    const DBKontro& settings = DBKontroGet();
    const table::Structure structure = Joined({settings.VORetStruct(&owner, {"NAMA", "NPWP", "ALAMAT"}),
                                               Like(kSecuri, {"USER"}),
                                               {kLink},
                                               Like(kMaUang, {"ID", "KODE"}, {"MU_DASAR", "MU_DASAR_C"}),
                                               {{"MU_DASAR_D", kNumber, 1},
                                                {"UTK_TGL_1", kDate, 8},
                                                {"UTK_TGL_2", kDate, 8},
                                                {"NILAI_1", kNumber, 14, 2},
                                                {"BAHASA", kNumber, 1},
                                                {"DATA_TGL", kDate, 8},
                                                {"DATA_TGL_C", kText, 20},
                                                {"DATA_JAM", kText, 8}}});
    if (!owner.lContinueProcess)
        return false;
    const Result<DBMaUang> read = Return_DBMaUang(kBaseCurrency, kReportNotMade.Text());
    if (!read)
        return false;
    const Result<QString> user = GetUserActiveOrAsk(kReportNotMade.Text());
    if (!user || !Build(owner, folder + "QZKONTRO", kHeader, structure, "KONTRO"))
        return false;

    const DBMaUang& base = *read;
    VOAppend(kHeader, &owner, false, true);
    VOFieldsPut(kHeader, {{"NAMA", settings.cNama},
                          {"NPWP", settings.cNPWP},
                          {"ALAMAT", settings.cAlamat},
                          {"USER", *user},
                          {"KONTRO", 1},
                          {"MU_DASAR", kBaseCurrency},
                          {"MU_DASAR_C", base.cKode},
                          {"MU_DASAR_D", base.wDecimal},
                          {"UTK_TGL_1", first_day},
                          {"UTK_TGL_2", last_day},
                          {"NILAI_1", value},
                          {"BAHASA", language},
                          {"DATA_TGL", sys::Today()},
                          {"DATA_TGL_C", RetDateString(sys::Today(), kDateLong)},
                          {"DATA_JAM", sys::Time()}});
    return Finish(owner, kHeader);
}

bool RepDB_MaUang(Window& owner, const QString& folder, bool with_opening_cash, Date day) {
    if (!owner.lContinueProcess)
        return false;
    const Result<std::map<QString, Decimal>> opening_cash =
        with_opening_cash ? OpeningCash(day) : std::map<QString, Decimal>();
    if (!opening_cash)
        return false;
    const table::Structure copied = Like(kMaUang, {"ID", "KODE", "MU_KALI", "DECIMAL"});
    if (!Build(owner, VORetFullPath(folder) + "QZMAUANG", kQZMaUang,
               Joined({copied, Like(kKasAwl, {"AWAL"}), {kLink}}), "ID"))
        return false;
    const Status copy = CopyCurrencies(owner, copied, *opening_cash);
    return Finish(owner, kQZMaUang) && bool(copy);
}

bool RepDB_TransaPre(Window& owner, const QString& folder) {
    return Build(owner, VORetFullPath(folder) + "QZTRANSA", kQZTransa,
                 Joined({Like(kTransa, {"ID", "TANGGAL", "PUKUL", "CATATAN"}),
                         Like(kTranEx, {"MU_DARI", "MU_KURS", "MU_DARI_N"}, {"MU", "KURS", "NILAI"}),
                         Like(kMaUang, {"ID"}, {"MU_ID"}),
                         {{"BELI", kLogic, 1}, kLink}}),
                 "ID");
}

bool RepDB_Security_Add(QObject* owner, table::Structure& structure) {
    structure = Joined(
        {structure,
         {{"INPUT_OLEH", kNumber, 3}, {"UBAH_OLEH", kNumber, 3}, {"CETAK_OLEH", kNumber, 3}},
         {{"TGL_INPUT", kDate, 8}, {"TGL_UBAH", kDate, 8}, {"TGL_CETAK", kDate, 8}},
         {{"JAM_INPUT", kText, 8}, {"JAM_UBAH", kText, 8}, {"JAM_CETAK", kText, 8}},
         VORetStruct(kSecuri, owner, {"USER", "USER", "USER"}, {"INPUT_OL_C", "UBAH_OL_C", "CETAK_OL_C"})});
    return true;
}

bool RepDB_Security_Write(const Area& target, const Area& source) {
    const QString if_not = kReportNotMade.Text();
    const Result<QString> entered_by = GetUserExOrAsk(source.Int("INPUT_OLEH"), if_not);
    if (!entered_by)
        return false;
    const Result<QString> changed_by = GetUserExOrAsk(source.Int("UBAH_OLEH"), if_not);
    if (!changed_by)
        return false;
    const Result<QString> printed_by = GetUserActiveOrAsk(if_not);
    if (!printed_by)
        return false;
    for (const char* field : {"INPUT_OLEH", "UBAH_OLEH", "TGL_INPUT", "TGL_UBAH", "JAM_INPUT", "JAM_UBAH"})
        VOFieldPut(target, field, VOFieldGet(source, field));
    VOFieldsPut(target, {{"CETAK_OLEH", UserActiveGet()},
                         {"TGL_CETAK", sys::Today()},
                         {"JAM_CETAK", sys::Time()},
                         {"INPUT_OL_C", *entered_by},
                         {"UBAH_OL_C", *changed_by},
                         {"CETAK_OL_C", *printed_by}});
    return true;
}
