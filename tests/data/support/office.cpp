#include "tests/data/support/office.h"

#include "data/db_kontro.h"
#include "data/db_server.h"
#include "data/exclusive_mode.h"
#include "data/index_creation.h"
#include "data/locks.h"
#include "data/position.h"
#include "data/records.h"
#include "data/shared_tables.h"
#include "data/table_structure.h"
#include "data/tables.h"
#include "data/user_accounts.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/random_text.h"
#include "platform/system/files.h"
#include "platform/table/bytes.h"

namespace {

/// Gives the record the table's next ID, and closes it.
int Identify(const Area& table, table::RecNo record, Counter counter) {
    DBServer server(Office::PathOf(table));
    const DBServer counters(Office::PathOf(kTablID));
    VOGoto(server, record);
    return int(server.TableID3(nullptr, true, "ID", counter, counters));
}

} // namespace

void CreateDataFolder() {
    Must(sys::MakeFolders(Ret_Dir_DB()));
    for (const auto& definition : NewDatabaseTables()) {
        VOCreate(nullptr, Office::PathOf(definition->TableAlias()), definition->TableStruct());
        definition->NewTableRecords(Ret_Dir_DB(), nullptr);
    }
    for (const QString& alias : Indexes_Files()) {
        const QString path = Office::PathOf(alias);
        const DBServer server(path, false);
        for (const IndexOrder& order : DBIndex::For(alias))
            IndexCreateOrder(server, nullptr, nullptr, order, sys::WithExtension(path, ".CDX"));
    }
}

Office::Office() {
    CreateDataFolder();
    UserActiveSet(kAdministratorID);
    ActiveRightsSet(kAllRights);
    Reopen();
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

Office::~Office() {
    disk.Heal();
    DBSharedClose();
    CloseAllDB();
    CloseCheckHandle();
    DBKontroGet() = DBKontro(DBKontro::Unloaded{});
}

QString Office::PathOf(const Area& table) {
    return sys::JoinPath(Ret_Dir_DB(), TableFileName(table));
}

void Office::Reopen() {
    CloseAllDB();
    DBKontroGet().LoadData();
    DBSecuriOpen();
    DBSharedOpen();
}

void Office::LogIn(int user_id) {
    UserActiveSet(user_id);
    DBSecuriOpen();
    ActiveRightsSet(Credentials::Of(kSecuri).rights);
}

table::RecNo Office::AddRecord(const Area& table, std::initializer_list<std::pair<QString, Value>> values) {
    DBServer server(PathOf(table));
    VOAppend(server);
    VOFieldsPut(server, values);
    if (server.Has("INPUT_OLEH"))
        server.UpdateSecInfo(true);
    return server->Record();
}

int Office::AddCurrency(const QString& code, const QString& name, bool multiply, int decimals, int unit) {
    const table::RecNo record = AddRecord(
        kMaUang,
        {{"KODE", code}, {"NAMA", name}, {"MU_KALI", multiply}, {"DECIMAL", decimals}, {"UNIT", unit}});
    return Identify(kMaUang, record, Counter::Currency);
}

int Office::AddUser(const QString& name, const QString& rights, const QString& password) {
    const table::RecNo record = AddRecord(kSecuri, {{"USER", name}, {"PEMILIK", "Mr " + name}});
    {
        const DBServer server(PathOf(kSecuri));
        VOGoto(server, record);
        Must(server->LockRecord());
        VOFieldPutBytes(server, "SECURI", Credentials{RetRandomString(4), password, rights}.Stored());
    }
    return Identify(kSecuri, record, Counter::User);
}

int Office::AddCustomer(const QString& name) {
    return Identify(kPelang, AddRecord(kPelang, {{"NAMA", name}}), Counter::Customer);
}

void Office::AddSaleLines(int sale_id, std::initializer_list<SaleLine> lines) {
    for (const SaleLine& line : lines) {
        AddRecord(kTranEx, {{"TRANSA_ID", sale_id},
                            {"MU_DARI", line.from},
                            {"MU_DARI_N", line.received},
                            {"MU_KURS", line.rate},
                            {"MU_KE", line.to},
                            {"MU_KE_N", line.paid},
                            {"TGL_HAPUS", line.removed}});
    }
}

void Office::AddRate(int currency_id, const Decimal& buying, const Decimal& selling, Date date) {
    AddRecord(kKursMa, {{"MAUANG_ID", currency_id},
                        {"TANGGAL", date.IsEmpty() ? sys::Today() : date},
                        {"KURS_BELI", buying},
                        {"KURS_JUAL", selling}});
}

void Office::Configure(std::initializer_list<std::pair<QString, Value>> values) {
    {
        const DBServer settings(PathOf(kKontro));
        Must(settings->LockRecord());
        VOFieldsPut(settings, values);
    }
    DBKontroGet().LoadData();
}

QStringList Office::RefusedWhileKeptOut(const Area& table, const std::function<void()>& act) {
    const std::unique_ptr<sys::File> latch = StoppedWritersLatch(table);
    user.Answer(Reply::No);
    act();
    return user.TakeTexts();
}

std::unique_ptr<sys::File> Office::StoppedWritersLatch(const Area& table) {
    {
        const DBServer writer(PathOf(table));
        // The first record that nobody holds: of the users, the login holds its own.
        VOGoto(writer, 1);
        while (!writer->Eof() && !writer->LockRecord())
            VOSkip(writer);
        EXPECT_TRUE(!writer->Eof() && VOUnlockRec(writer) && CheckRLock(writer));
        // A record written as it stands changes nothing, so the mark is turned and turned back.
        const bool deleted = writer->IsDeleted();
        for (const bool mark : {!deleted, deleted}) {
            EXPECT_OK(mark ? writer->Delete() : writer->Recall());
            EXPECT_TRUE(VOCommitDB(writer));
        }
        EXPECT_TRUE(VOUnlockRec(writer));
    }
    auto latch = Must(sys::Disk().Open(PathOf(table), {.access = sys::Access::ReadWrite}));
    EXPECT_OK(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
    return latch;
}
