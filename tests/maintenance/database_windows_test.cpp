#include <QDir>

#include "data/db_server.h"
#include "data/table_structure.h"
#include "data/tables.h"
#include "foundation/file_operations.h"
#include "maintenance/win_db_init.h"
#include "maintenance/win_db_new.h"
#include "maintenance/zip.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/fault_loop.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using enum table::FieldType;
using testing::ElementsAre;

/// The window as the start sets it up.
struct NewDatabase : WinDBNew {
    NewDatabase() : WinDBNew(nullptr) {
        DirDB(Ret_Dir_DB());
        for (auto& table : NewDatabaseTables())
            AddNewDBTable(std::move(table));
    }
    using WinDBNew::DoAfterActive;
};

class DatabaseWindowsTest : public OfficeTest {
protected:
    DatabaseWindowsTest() {
        CloseAllDB();
        EmptyDataFolder();
    }

    void EmptyDataFolder() {
        QDir(Ret_Dir_DB()).removeRecursively();
        QDir().mkpath(Ret_Dir_DB());
    }

    /// A table with one record, in a structure that is not its definition's.
    static void MakeOldRates() {
        VOCreate(nullptr, PathOf(kKursMa), {{"MAUANG_ID", Number, 2}});
        AddRecord(kKursMa, {{"MAUANG_ID", 4}});
    }

    WindowDriver driver;
};

TEST_F(DatabaseWindowsTest, ANewFolderGetsTheTablesThatItLacks) {
    sandbox.Write("QZ2DB/M_TOTTRA.QZ2", "kept");
    NewDatabase window;
    EXPECT_FALSE(window.RequestClose());
    EXPECT_FALSE(window.AddNewDBTable(nullptr));
    driver.Open(window);

    EXPECT_EQ(window.oDCLVTable.ItemCount(), 9);
    // Paths as the system spells them, with backslashes on Windows.
    EXPECT_EQ(window.oDCLokasi.Caption(), QDir::toNativeSeparators(Ret_Dir_DB() + "/"));
    EXPECT_EQ(window.oDCLVTable.GetItemAttributes(1)->GetText("TABLE"),
              QDir::toNativeSeparators(PathOf(kTablID)));
    EXPECT_EQ(window.oDCProgressBar.value(), 100);
    EXPECT_EQ(sandbox.Read("QZ2DB/M_TOTTRA.QZ2"), "kept");
    EXPECT_EQ(RecordCount(DBServer(PathOf(kMaUang))), 16);
    EXPECT_EQ(driver.LayoutFaults(window), QStringList());
    driver.Press(Qt::Key_Return);
    EXPECT_TRUE(window.IsClosed());
}

TEST_F(DatabaseWindowsTest, ANewFolderIsWholeOrAbsentWhereverItsCreationStops) {
    int absences = 0;
    const auto prepare = [] { QDir(Ret_Dir_DB()).removeRecursively(); };
    const auto create = [] { NewDatabase().DoAfterActive(); };
    AtEveryFault(*this, prepare, create, [&] {
        if (!QDir(Ret_Dir_DB()).exists()) {
            ++absences;
            create(); // as the next start does
        }
        ASSERT_EQ(sandbox.Names("QZ2DB").size(), 10);
        EXPECT_EQ(DBServer(PathOf(kKontro)).Int("VERSI"), kDataVersion);
        EXPECT_EQ(RecordCount(DBServer(PathOf(kMaUang))), 16);
        EXPECT_EQ(DBServer(PathOf(kSecuri)).Text("USER").trimmed(), "Admin");
        EXPECT_FALSE(QDir(Ret_Dir_DB() + ".part").exists());
    });
    EXPECT_GE(absences, 20);
}

TEST_F(DatabaseWindowsTest, TheCheckWindowDrawsItsChangesAsATree) {
    MakeOldRates();
    VOCreate(nullptr, sandbox.Path("QZ2DB/A.QZ2"), {{"NOTE", Memo, 10}});
    ListDBFilesSet({"A.QZ2", "A.FPT"});
    WinDBInit window(nullptr);
    window.AddInitDBTable(std::make_unique<InitDB_KursMa>());
    window.AddInitDBTable(std::make_unique<InitDB_Pelang>());
    window.AddRenameTable("A.QZ2", "B.QZ2", true);
    window.CheckDB();

    QStringList lines;
    for (QTreeWidgetItemIterator item(&window.oDCTVModified); *item; ++item)
        lines << (*item)->text(0);
    EXPECT_THAT(lines, ElementsAre("DB Initialize (Folder: " + QDir::toNativeSeparators(Ret_Dir_DB()) + ")",
                                   "Current Data...", "Rename File : A.QZ2 to B.QZ2",
                                   "Modify Table : M_KURSMA.QZ2", "New Table : M_PELANG.QZ2"));
    EXPECT_EQ(window.TVIParent() + window.TVIChild(), "Data01Sub03");
    EXPECT_THAT(sandbox.Names("QZ2DB"),
                ElementsAre("B.FPT", "B.QZ2", "M_KURSMA.OLD", "M_KURSMA.QZ2", "M_PELANG.QZ2"));
    EXPECT_THAT(ListDBFilesGet(), ElementsAre("B.QZ2", "B.FPT", "M_PELANG.QZ2"));
    EXPECT_EQ(DBServer(PathOf(kPelang)).Text("NAMA"), "---");
    EXPECT_EQ(driver.LayoutFaults(window), QStringList());
    window.oCCButtonTutup.Click();
    EXPECT_TRUE(window.IsClosed());
}

TEST_F(DatabaseWindowsTest, OnlyWorkInTheDataFolderNeedsExclusiveMode) {
    const auto other_user = Must(disk.Open(sandbox.Write("CopyPlm.rgt", ""), {}));
    const auto check = [&](bool data_file) {
        WinDBInit window(nullptr);
        window.AddInitDBTable(std::make_unique<InitDB_KursMa>());
        window.DataFile(data_file);
        window.CheckDB();
        return window.Shown();
    };
    EXPECT_THAT(LastWords(user, [&] { check(true); }), Begins("Database Need To Be Updated,"));
    EXPECT_TRUE(check(false));
    EXPECT_EQ(ListDBFilesGet(), QStringList());
    EXPECT_FALSE(check(true));
}

TEST_F(DatabaseWindowsTest, TheCheckWindowCompletesAnUpgradeThatWasCut) {
    const auto prepare = [&] {
        EmptyDataFolder();
        MakeOldRates();
    };
    const auto run = [&] {
        WinDBInit window(nullptr);
        window.AddInitDBTable(std::make_unique<InitDB_KursMa>());
        window.CheckDB();
    };
    AtEveryFault(*this, prepare, run, [&] {
        run();
        const DBServer rates(PathOf(kKursMa));
        EXPECT_TRUE(rates.Has("TANGGAL"));
        EXPECT_EQ(rates.Int("MAUANG_ID"), 4);
    });
}

TEST_F(DatabaseWindowsTest, BackupsAreUpgradedAndKeptAsTheyWere) {
    MakeOldRates();
    QDir().mkpath(Ret_Dir_Back());
    QDir().mkpath(Ret_Dir_DBTemp());
    const QString archive = Ret_Dir_Back() + "/day.zip";
    sandbox.Write("QZ2DB/CHANGE_3.JNL", "before-image");
    ASSERT_TRUE(ZipCompress(nullptr, archive, {"M_KURSMA.QZ2", "CHANGE_3.JNL"}, Ret_Dir_DB()));
    ListDBFilesSet({"M_KURSMA.QZ2"});
    const QByteArray before = sandbox.Read("QZ2Back/day.zip");

    WinDBInit window(nullptr);
    window.AddInitDBTable(std::make_unique<InitDB_KursMa>());
    window.DBCheck3();
    EXPECT_EQ(sandbox.Read("QZ2Back/day.old"), before);
    ASSERT_TRUE(ZipUncompressAll(nullptr, archive, Ret_Dir_DB()));
    EXPECT_EQ(DBServer(PathOf(kKursMa))->Fields(), InitDB_KursMa().TableStruct());
    EXPECT_EQ(ZipGetDirList(nullptr, archive), QStringList({"M_KURSMA.QZ2", "CHANGE_3.JNL"}));
}

// A backup that another program holds stays as it was on No, and the next is upgraded all the same.
TEST_F(DatabaseWindowsTest, ABackupHeldByAnotherProgramStaysAsItWasOnNo) {
    MakeOldRates();
    QDir().mkpath(Ret_Dir_Back());
    QDir().mkpath(Ret_Dir_DBTemp());
    for (const char* name : {"a.zip", "b.zip"})
        ASSERT_TRUE(ZipCompress(nullptr, Ret_Dir_Back() + "/" + name, {"M_KURSMA.QZ2"}, Ret_Dir_DB()));
    ListDBFilesSet({"M_KURSMA.QZ2"});
    const QByteArray before = sandbox.Read("QZ2Back/a.zip");
    {
        const HookedDisk disk(HeldByAnotherProgram(HookedDisk::Call::Rename, "a.zip"));
        user.Answer(Reply::No);
        WinDBInit window(nullptr);
        window.AddInitDBTable(std::make_unique<InitDB_KursMa>());
        window.DBCheck3();
    }
    EXPECT_THAT(
        user.TakeTexts(),
        ElementsAre(testing::AllOf(Begins("Initialize DB cannot rename this file to "), Holds("a.old"),
                                   Holds("Try again? If not, this backup stays as it was, not upgraded."))));
    EXPECT_THAT(sandbox.Names("QZ2Back"), ElementsAre("a.zip", "b.old", "b.zip"));
    EXPECT_EQ(sandbox.Read("QZ2Back/a.zip"), before);
    ASSERT_TRUE(ZipUncompressAll(nullptr, Ret_Dir_Back() + "/b.zip", Ret_Dir_DB()));
    EXPECT_EQ(DBServer(PathOf(kKursMa))->Fields(), InitDB_KursMa().TableStruct());
}

} // namespace
