#include "maintenance/database_check.h"

#include <QDir>
#include <QtEndian>

#include "data/db_kontro.h"
#include "data/db_server.h"
#include "data/table_structure.h"
#include "data/tables.h"
#include "data/user_accounts.h"
#include "foundation/file_operations.h"
#include "maintenance/win_indexes.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/fault_loop.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/lists/win_init_db_new.h"

namespace {

using testing::ElementsAre;

/// Presses Start and Close in every index window, and notes what it listed.
struct IndexStarter : gui::ModalLoop {
    void Run(gui::Form& form) override {
        auto& window = dynamic_cast<WinIndexes&>(form);
        for (const ListRow& row : window.oDCListView1.aDataLV())
            listed << row.cells.front().AsText();
        window.ButtonStart();
        window.ButtonStart();
    }

    QStringList listed;
};

class DatabaseCheckTest : public OfficeTest {
protected:
    /// Gives a table the structure of an older version: without some fields, and with one that has gone.
    void MakeOlder(const Area& area, const QStringList& without) {
        const QString path = PathOf(area), older = sandbox.Path("OLDER.DBF");
        CloseAllDB();
        {
            const DBServer source(path);
            table::Structure fields = VORetAllStruct(source, without);
            fields.push_back({"OBSOLETE", table::FieldType::Character, 3});
            VOCreate(nullptr, older, fields);
            const DeletedShown deleted_too;
            VOSetOrder(source, 0);
            Must(DBServer(older, false)->AppendFrom(*source));
        }
        VOFRename(nullptr, older, path);
    }

    QMap<QString, QByteArray> Snapshot() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : sandbox.Names("QZ2DB"))
            files[name] = sandbox.Read("QZ2DB/" + name);
        return files;
    }

    bool Start() {
        DBSharedClose();
        CloseAllDB();
        starter.listed.clear();
        delete owner.findChild<WinInitDBNew*>();
        return SystemValidateDB(&owner, false);
    }

    WindowDriver driver;
    IndexStarter starter;
    Seam<gui::ModalLoop> seam{starter};
    QWidget owner;
};

TEST_F(DatabaseCheckTest, CurrentDataGetsTodayAndOnlyItsMissingIndexFiles) {
    clock.Advance(std::chrono::hours(24));
    EXPECT_TRUE(Start());
    EXPECT_EQ(starter.listed, QStringList());
    EXPECT_EQ(DBKontroGet().dAktif, sys::Today());
    EXPECT_TRUE(kSecuri.IsOpen() && kTransa.IsOpen());

    CloseAllDB();
    QFile::remove(sandbox.Path("QZ2DB/M_MAUANG.CDX"));
    EXPECT_TRUE(Start());
    EXPECT_THAT(starter.listed, ElementsAre("M_MAUANG.cdx"));
    EXPECT_EQ(VOOrderKeyCount(kMaUang, "KODE"), 16);
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(DatabaseCheckTest, NewerDataAndAMissingSettingsTableAreRefusedUntouched) {
    Configure({{"VERSI", 37}});
    CloseAllDB();
    clock.Advance(std::chrono::hours(24));
    const auto before = Snapshot();
    EXPECT_FALSE(Start());
    EXPECT_THAT(user.LastText(), Holds("Data Version: 37 - Application Version: 36"));
    EXPECT_TRUE(Snapshot() == before);

    QFile::remove(PathOf(kKontro));
    EXPECT_FALSE(Start());
    EXPECT_EQ(user.LastText(), "File " + QDir::toNativeSeparators(PathOf(kKontro)) + " missing !");
}

// Another computer keeps the settings record locked past the wait: the start asks, and No refuses it with the
// books untouched and the program running; Yes, once the other has let go, starts.
TEST_F(DatabaseCheckTest, ASettingsRecordLockedElsewhereIsAskedAbout) {
    clock.Advance(std::chrono::hours(24));
    CloseAllDB();
    // Not a work area of this program's, which each start closes.
    const auto elsewhere = Must(table::WorkArea::Open(PathOf(kKontro)));
    ASSERT_OK(elsewhere->LockRecord());
    const auto before = Snapshot();
    user.Answer(Reply::No);
    EXPECT_FALSE(Start());
    EXPECT_THAT(user.TakeTexts(), ElementsAre(testing::AllOf(Holds("record locked"),
                                                             Holds("If not, the program does not start."))));
    EXPECT_TRUE(Snapshot() == before);

    user.Answer(Reply::Yes);
    user.onBox = [&](const Box&) { EXPECT_OK(elsewhere->UnlockAll()); };
    EXPECT_TRUE(Start());
    EXPECT_EQ(DBKontroGet().dAktif, sys::Today());
}

// The user's record locked elsewhere past the wait: No to waiting again starts the program all the same,
// with every table open, as the question says.
TEST_F(DatabaseCheckTest, AUserLoggedInElsewhereMayStartHereAllTheSame) {
    clock.Advance(std::chrono::hours(24));
    CloseAllDB();
    const auto elsewhere = Must(table::WorkArea::Open(PathOf(kSecuri)));
    Must(elsewhere->Locate([&] { return Must(elsewhere->Get(u"ID")).AsInt() == UserActiveGet(); }));
    ASSERT_OK(elsewhere->LockRecord());
    user.Answer(Reply::No);
    EXPECT_TRUE(Start());
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("If not, you stay logged in here")));
    EXPECT_TRUE(kSecuri.IsOpen() && kTransa.IsOpen() && kTablID.IsOpen());
}

TEST_F(DatabaseCheckTest, ASettingsTableWithoutItsRecordIsToldDamaged) {
    CloseAllDB();
    QFile table(PathOf(kKontro));
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    const QByteArray header = table.read(32);
    const auto header_size = qFromLittleEndian<quint16>(header.constData() + 8);
    table.seek(4);
    table.write(QByteArray(4, '\0')); // the count of records
    table.resize(header_size);
    table.close();
    const auto before = Snapshot();

    EXPECT_FALSE(Start());
    EXPECT_THAT(user.LastText(), Begins(QDir::toNativeSeparators(PathOf(kKontro)) +
                                        ": The table has no record\r\nThe table M_KONTRO.QZ2 is "
                                        "damaged and trying again will not help."));
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(DatabaseCheckTest, AnOlderFolderIsUpgradedWithEveryRecord) {
    const int cashier = AddUser("Sari", kNoRights, "rahasia");
    for (int id = 1; id <= 300; ++id) {
        AddRecord(kTransa, {{"ID", id}, {"TANGGAL", sys::Today()}, {"MU_KEN01", Decimal(id)}});
        AddRecord(kTranEx, {{"TRANSA_ID", id}, {"MU_DARI", "USD"}});
    }
    VOGoto(kTransa, 7);
    CheckRLock(kTransa);
    DBDeleteMark(kTransa);
    Configure({{"VERSI", 35}, {"NAMA", "Toko Lama"}});
    CloseAllDB();
    const DbfContent sales = ReadWithDbfread(PathOf(kTransa)), lines = ReadWithDbfread(PathOf(kTranEx));
    MakeOlder(kKontro, {"DRAWER_COM", "AKTIF"});
    MakeOlder(kMaUang, {"UNIT"});
    MakeOlder(kTransa, {"PEL_ASAL"});
    MakeOlder(kTranEx, {"DBF_VLD"});
    MakeOlder(kSecuri, {});
    QFile::remove(PathOf(kKasAwl));
    QFile::remove(sandbox.Path("QZ2DB/M_PELANG.CDX"));
    const table::Tag other_tags[] = {{"ID", "ID"}, {"ALAMAT", "NAMA"}};
    Must(DBServer(PathOf(kPelang))->CreateTags(other_tags));

    ASSERT_TRUE(Start());
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_THAT(starter.listed, ElementsAre("M_MAUANG.cdx", "M_PELANG.cdx", "M_TRANSA.cdx", "M_TRANEX.cdx",
                                            "M_KASAWL.cdx", "M_SECURI.cdx"));
    EXPECT_EQ(ReadWithDbfread(PathOf(kTransa)).records, sales.records);
    EXPECT_EQ(ReadWithDbfread(PathOf(kTransa)).deleted, sales.deleted);
    EXPECT_EQ(ReadWithDbfread(PathOf(kTranEx)).records, lines.records);
    const DbfRecord settings = ReadWithDbfread(PathOf(kKontro)).records.at(0);
    EXPECT_EQ(settings["VERSI"], "36");
    EXPECT_EQ(settings["NAMA"], "Toko Lama");
    EXPECT_EQ(settings["DRAWER_COM"], kDefaultDrawerCommand.trimmed());
    EXPECT_EQ(kMaUang.Int("UNIT"), 1);
    EXPECT_EQ(VOOrderKeyCount(kTransa, "TGL_PKL"), 299);
    ASSERT_TRUE(VOSeek(kSecuri, cashier));
    EXPECT_EQ(Credentials::Of(kSecuri).rights, kNoRights);

    // The list of changes waits for the user.
    const QPointer window = owner.findChild<WinInitDBNew*>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->oDCListView1.ItemCount(), 6);
    EXPECT_EQ(driver.LayoutFaults(*window), QStringList());
    driver.Click(window->oCCButtonTutup, {5, 5});
    EXPECT_TRUE(!window || window->IsClosed());
}

// An upgrade's index file with the wrong tags that another program holds ends the start on No, saying so,
// before the new version is stored: the next start erases and builds it.
TEST_F(DatabaseCheckTest, AHeldIndexFileWithTheWrongTagsEndsTheStartAndTheNextErasesIt) {
    Configure({{"VERSI", 35}});
    CloseAllDB();
    QFile::remove(sandbox.Path("QZ2DB/M_PELANG.CDX"));
    const table::Tag other_tags[] = {{"ID", "ID"}, {"ALAMAT", "NAMA"}};
    Must(DBServer(PathOf(kPelang))->CreateTags(other_tags));
    const QByteArray wrong = sandbox.Read("QZ2DB/M_PELANG.CDX");
    {
        const HookedDisk disk(HeldByAnotherProgram(HookedDisk::Call::Remove, "M_PELANG.CDX"));
        user.Answer(Reply::No);
        EXPECT_FALSE(Start());
    }
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(testing::AllOf(
                    Begins("The start cannot delete this file: "), Holds("M_PELANG.CDX"),
                    Holds("Try again? If not, the program ends, and its next start tries again."))));
    EXPECT_EQ(sandbox.Read("QZ2DB/M_PELANG.CDX"), wrong);
    EXPECT_EQ(ReadWithDbfread(PathOf(kKontro)).records.at(0)["VERSI"], "35");

    ASSERT_TRUE(Start());
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_THAT(starter.listed, ElementsAre("M_PELANG.cdx"));
    EXPECT_EQ(DBKontroGet().dwVersi, kDataVersion);
}

TEST_F(DatabaseCheckTest, TheChangeWindowStaysOpenUntilTheCheckHasEnded) {
    WinInitDBNew window(nullptr);
    driver.Open(window);
    driver.Press(Qt::Key_Escape);
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.oCCButtonTutup.IsEnable());
    window.Finish();
    driver.Press(Qt::Key_Escape);
    EXPECT_TRUE(window.IsClosed());
}

TEST_F(DatabaseCheckTest, AfterAPowerCutAtAnyWriteOfAnUpgradeTheNextStartWorks) {
    AddRecord(kTranEx, {{"TRANSA_ID", 1}});
    AddRecord(kTranEx, {{"TRANSA_ID", 2}});
    Configure({{"VERSI", 35}, {"NAMA", "Toko Lama"}});
    MakeOlder(kKontro, {"DRAWER_COM"});
    MakeOlder(kTranEx, {"CATATAN"});
    UserActiveSet(0);
    const auto older = Snapshot();

    const auto prepare = [&] {
        CloseAllDB();
        QDir(sandbox.Path("QZ2DB")).removeRecursively();
        for (const auto& [name, content] : older.asKeyValueRange())
            sandbox.Write("QZ2DB/" + name, content);
    };
    const auto verify = [&] {
        ASSERT_TRUE(Start());
        EXPECT_EQ(user.TakeTexts(), QStringList());
        EXPECT_EQ(DBKontroGet().cNama, "Toko Lama");
        EXPECT_EQ(DBKontroGet().dwVersi, kDataVersion);
        EXPECT_EQ(kTranEx->Fields(), InitDB_TranEx().TableStruct());
        EXPECT_EQ(VOOrderKeyCount(kTranEx, "TRANSA_ID"), 2);
    };
    AtEveryFault(*this, prepare, [&] { Start(); }, verify, {Fault::PowerCut});
}

} // namespace
