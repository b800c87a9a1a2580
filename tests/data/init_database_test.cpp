#include "data/init_database.h"

#include <QDir>

#include "data/db_server.h"
#include "data/table_structure.h"
#include "foundation/file_operations.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/fault_loop.h"
#include "tests/platform/system/support/independent_readers.h"

namespace {

using enum table::FieldType;
using testing::ElementsAre;

const table::Structure kOldFields = {
    {"ID", Number, 3}, {"NAME", Character, 5}, {"NOTE", Memo, 10}, {"GONE", Character, 2}};
const table::Structure kNewFields = {{"NOTE", Memo, 10}, {"ID", Number, 6}, {"NAME", Character, 9}};

struct RecordingWindow : ChangeWindow {
    QObject* BoxOwner() override { return nullptr; }
    void ShowFolder(const QString& text) override { folder = text; }
    void ShowChange(const QString& text) override { changes << text; }
    void ShowPercent(int value) override { percent = value; }
    void Finish() override { finished = true; }

    QString folder;
    QStringList changes;
    int percent = 0;
    bool finished = false;
};

class InitDatabaseTest : public OfficeTest {
protected:
    InitDatabaseTest() {
        definition->FileName("M_GOODS.QZ2");
        definition->TableAlias("M_GOODS");
        definition->TableStruct(kNewFields);
        check.DirDB(sandbox.Path("DB"));
        check.AddInitDBTable(definition);
        MakeOldFolder();
    }

    /// Three records, of which the second is deleted, and the leftovers of an earlier upgrade.
    void MakeOldFolder() {
        QDir(dir).removeRecursively();
        sandbox.Write("DB/M_GOODS.OLD", "stale");
        sandbox.Write("DB/M_GOODS.OLF", "stale");
        VOCreate(nullptr, path, kOldFields);
        const DBServer goods(path, false);
        for (int id = 1; id <= 3; ++id) {
            VOAppend(goods);
            VOFieldsPut(goods, {{"ID", id}, {"NAME", QString("n%1").arg(id)}, {"GONE", "g"}});
            VOFieldPut(goods, "NOTE", QString("note %1").arg(id));
            if (id == 2)
                VODelete(goods);
        }
        const table::Tag tags[] = {{"GONE", "GONE"}};
        Must(goods->CreateTags(tags));
    }

    void ExpectUpgraded() {
        const DeletedShown deleted_too;
        const DBServer goods(path);
        ASSERT_EQ(goods->Fields(), kNewFields);
        QStringList rows;
        ForEachRecord(goods, [&] {
            rows << QString::number(goods.Int("ID")) + goods.Text("NAME") + goods.Text("NOTE") +
                        (goods->IsDeleted() ? "*" : "");
        });
        EXPECT_THAT(rows, ElementsAre("1n1note 1", "2n2note 2*", "3n3note 3"));
    }

    QString Refusal() {
        return LastWords(user, [&] { check.CheckDB(); });
    }

    const QString dir = sandbox.Path("DB") + "/";
    const QString path = dir + "M_GOODS.QZ2";
    const std::shared_ptr<InitDBTable> definition = std::make_shared<InitDBTable>();
    RecordingWindow window;
    InitDatabase check{nullptr, [this] { return &window; }};
};

TEST_F(InitDatabaseTest, UpgradeKeepsEveryRecordTheHeaderMarkAndTheOldFiles) {
    const QByteArray old_table = sandbox.Read("DB/M_GOODS.QZ2").replace(24, 4, "MARK");
    sandbox.Write("DB/M_GOODS.QZ2", old_table);

    EXPECT_TRUE(check.CheckDB());
    ExpectUpgraded();
    EXPECT_EQ(sandbox.Read("DB/M_GOODS.QZ2").mid(24, 4), "MARK");
    EXPECT_THAT(sandbox.Names("DB"), ElementsAre("M_GOODS.FPT", "M_GOODS.OLD", "M_GOODS.OLF", "M_GOODS.QZ2"));
    EXPECT_EQ(sandbox.Read("DB/M_GOODS.OLD"), old_table);
    EXPECT_THAT(window.changes, ElementsAre("Modifikasi File Table : M_GOODS.QZ2"));
    EXPECT_EQ(window.folder, "Folder: " + sandbox.Path("DB"));
    EXPECT_EQ(window.percent, 100);
    EXPECT_TRUE(window.finished);
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(InitDatabaseTest, ADamagedValueIsCarriedOverForTheRepairToFind) {
    definition->TableStruct({{"ID", Number, 3}, {"NAME", Character, 9}});
    sandbox.Write("DB/M_GOODS.QZ2", sandbox.Read("DB/M_GOODS.QZ2").replace("  3n3", "***n3"));

    EXPECT_TRUE(check.CheckDB());
    EXPECT_TRUE(sandbox.Read("DB/M_GOODS.QZ2").contains("***n3       "));
}

TEST_F(InitDatabaseTest, AFolderThatIsCurrentOpensNoWindowAndLosesAStaleMarker) {
    definition->TableStruct(kOldFields);
    sandbox.Write("DB/M_GOODS.QZ2", sandbox.Read("DB/M_GOODS.QZ2").replace(32, 2, "id").replace(43, 1, "n"));
    sandbox.Write("DB/INITDB.PRS", "");
    check.AddCopyTable("M_GOODS.OLD", "COPY");

    EXPECT_TRUE(check.CheckDB());
    EXPECT_EQ(window.folder, "");
    EXPECT_FALSE(VOFile(dir + "INITDB.PRS"));
    EXPECT_FALSE(VOFile(dir + "COPY"));
}

TEST_F(InitDatabaseTest, EachFieldTakesItsFirstRule) {
    table::Structure fields = {{"ID", Number, 3}};
    for (const char* name : {"NAME", "GONE", "RENAMED", "BOTH", "ABSENT", "PLAIN", "EXTRA"})
        fields.push_back({name, Character, 9});
    definition->TableStruct(fields);
    definition->AddFieldFillForce(" id ", [] { return kOldTable.Int("ID") * 10; });
    definition->AddFieldFillWith("GONE", "unused");
    definition->AddFieldChangeName("name", "Renamed", true);
    definition->AddFieldChangeName("NAME", "BOTH", true);
    definition->AddFieldFillWith("BOTH", "filled");
    definition->AddFieldChangeName("NOWHERE", "ABSENT", false);
    definition->AddFieldFillWith("EXTRA", InitDBTable::FillMethod([] { return Area("MU").Text("KODE"); }));
    definition->ExtraOpenDB().push_back({"M_MAUANG.QZ2", "MU"});
    VOFCopy(nullptr, PathOf(kMaUang), dir + "M_MAUANG.QZ2");

    check.CheckDB();
    const DbfRecord expected = {{"ID", "30"},       {"NAME", "n3"}, {"GONE", "g"}, {"RENAMED", "n3"},
                                {"BOTH", "filled"}, {"ABSENT", ""}, {"PLAIN", ""}, {"EXTRA", "IDR"}};
    EXPECT_EQ(ReadWithDbfread(path).records.back(), expected);
    EXPECT_TRUE(VOFile(dir + "M_MAUANG.TMP"));
    EXPECT_FALSE(IsOpened("MU"));
}

TEST_F(InitDatabaseTest, EveryByteOfACharacterFieldSurvives) {
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += char(byte);
    VOCreate(nullptr, path, {{"RAW", Character, 256}});
    {
        const DBServer goods(path);
        VOAppend(goods);
        VOFieldPutBytes(goods, "RAW", bytes);
    }
    definition->TableStruct({{"RAW", Character, 257}});
    check.CheckDB();
    EXPECT_EQ(DBServer(path).Bytes("RAW"), bytes + ' ');
}

TEST_F(InitDatabaseTest, FileListsAreWorkedOffInOrderAndTheDataFilesFollow) {
    for (const char* name : {"A.QZ2", "A.CDX", "B.QZ2", "D.QZ2", "D.FPT", "D.CDX", "KEPT", "REPLACED"})
        sandbox.Write(QString("DB/") + name, name);
    ListDBFilesSet({"a.qz2", "B.QZ2", "D.QZ2"});
    definition->FileName("M_NEW.QZ2");
    check.AddDeleteTable("D.QZ2");
    check.AddRenameTable("A.QZ2", "a2.qz2", true);
    check.AddRenameTable("B.QZ2", "B2.QZ2", false);
    check.AddRenameTable("NONE", "NONE2", true);
    check.AddCopyTable("D.QZ2", "REPLACED");
    check.AddDuplicateTable("D.QZ2", "KEPT");
    EXPECT_FALSE(check.AddInitDBTable(nullptr));

    check.CheckDB();
    EXPECT_THAT(window.changes, ElementsAre("Rename File : A.QZ2 to a2.qz2", "Rename File : B.QZ2 to B2.QZ2",
                                            "Copy File : D.QZ2 to REPLACED", "New Table : M_NEW.QZ2",
                                            "Deleting File : D.QZ2"));
    EXPECT_THAT(ListDBFilesGet(), ElementsAre("A2.QZ2", "M_NEW.QZ2", "M_NEW.FPT"));
    EXPECT_EQ(sandbox.Read("DB/REPLACED"), "D.QZ2");
    EXPECT_EQ(sandbox.Read("DB/KEPT"), "KEPT");
    for (const char* name : {"A.QZ2", "A.CDX", "D.QZ2", "D.FPT", "D.CDX"})
        EXPECT_FALSE(VOFile(dir + name)) << name;
}

// Where another program holds a file that is to be renamed or deleted, the check asks, saying that No ends
// the program; the next check finishes the work.
TEST_F(InitDatabaseTest, AHeldFileIsAskedAboutAndTheNextCheckFinishes) {
    for (const char* name : {"A.QZ2", "D.QZ2", "D.CDX"})
        sandbox.Write(QString("DB/") + name, name);
    check.AddRenameTable("A.QZ2", "A2.QZ2", true);
    check.AddDeleteTable("D.QZ2");
    for (const char* held : {"A.QZ2", "D.QZ2"}) {
        SCOPED_TRACE(held);
        const auto hold = Must(sys::Disk().Open(dir + held, {}));
        user.Answer(Reply::No);
        EXPECT_THROW(check.CheckDB(), ProgramEnded);
        CloseAllDB();
        EXPECT_THAT(user.TakeTexts(),
                    ElementsAre(testing::AllOf(
                        Begins("Initialize Database cannot "), Holds(QDir::toNativeSeparators(dir + held)),
                        Holds("Try again? If not, the program ends, and its next start tries again."))));
        EXPECT_EQ(sandbox.Read(QString("DB/") + held), held);
    }
    check.CheckDB();
    EXPECT_EQ(sandbox.Read("DB/A2.QZ2"), "A.QZ2");
    for (const char* name : {"A.QZ2", "D.QZ2", "D.CDX"})
        EXPECT_FALSE(VOFile(dir + name)) << name;
    ExpectUpgraded();
}

TEST_F(InitDatabaseTest, WhatCannotBeUpgradedEndsTheProgram) {
    const QByteArray old_table = sandbox.Read("DB/M_GOODS.QZ2");
    check.CheckAlias(true);
    VOOpen(path, "M_GOODS", {}, {});
    EXPECT_EQ(Refusal(),
              "M_GOODS.QZ2\r\nInitialize Database Failed, Table Alias : M_GOODS already being used !");

    definition->TableStruct({{"NEW", Number, 3}});
    definition->AddFieldChangeName("NOWHERE", "NEW", true);
    EXPECT_EQ(Refusal(), "M_GOODS.QZ2\r\nFieldsChangeName: Missing FIELD SOURCE: NOWHERE");
    EXPECT_EQ(sandbox.Read("DB/M_GOODS.QZ2"), old_table);

    sandbox.Write("DB/M_GOODS.QZ2", "not a table");
    EXPECT_THAT(Refusal(), Begins("M_GOODS.QZ2\r\nSystem couldn't open database file !"));

    definition->FileName("M_NONE.QZ2");
    definition->CreateIfNotExist(false);
    EXPECT_EQ(Refusal(), "M_NONE.QZ2\r\nMissing Database-Table File !");
}

TEST_F(InitDatabaseTest, TheFirstComputerMustBeAloneAndALaterOneLeavesItsTableToIt) {
    CheckExclusiveMode(false);
    const auto other_user = Must(disk.Open(sandbox.Path("CopyPlm.rgt"), {}));
    EXPECT_THAT(Refusal(), Begins("Database must be updated, but system could not get in Exclusive Mode !"));

    {
        const auto marker = Must(disk.Open(sandbox.Write("DB/INITDB.PRS", ""), {}));
        const auto work_copy = Must(disk.Open(sandbox.Write("DB/INGOODS.INT", ""), {}));
        EXPECT_EQ(Refusal(), "Process Updating Database still running on other PC/Computer !");
        EXPECT_EQ(DBServer(path)->Fields(), kOldFields);
    }

    // The other computer has died. Its marker lets this one in without exclusive mode.
    VOCreate(nullptr, dir + "INITDB.PRS", {{"INITDB", Character, 12}});
    check.CheckDB();
    ExpectUpgraded();
}

TEST_F(InitDatabaseTest, AfterAFaultAtAnyWriteTheNextCheckCompletesTheUpgrade) {
    const auto run = [&] { check.CheckDB(); };
    const auto verify = [&] {
        run();
        EXPECT_EQ(user.TakeTexts(), QStringList());
        ExpectUpgraded();
    };
    AtEveryFault(
        *this, [&] { MakeOldFolder(); }, run, verify);
}

TEST_F(InitDatabaseTest, AFailedRenameIsUndoneAtOnce) {
    struct Meddler : InitDBTable {
        void ValidateTable(ProgressView&) override { held = Must(sys::Disk().Open(memo, {})); }
        QString memo;
        std::unique_ptr<sys::File> held;
    } table;
    static_cast<InitDBTable&>(table) = *definition;
    table.TableStruct({{"ID", Number, 6}});
    table.memo = dir + "M_GOODS.FPT";

    EXPECT_THAT(LastWords(user, [&] { check.DBChange(table, dir); }),
                Holds("couldn't rename old database file name (MEMO FILE) !"));
    EXPECT_EQ(ReadWithDbfread(path).Column("NOTE"), QStringList({"note 1", "note 3"}));
}

} // namespace
