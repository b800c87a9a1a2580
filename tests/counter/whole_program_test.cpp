// The packaged executable on a real X server, seen only from outside.

#include <gmock/gmock.h>
#include <QDir>

#include "data/db_server.h"
#include "data/records.h"
#include "foundation/globals.h"
#include "platform/system/files.h"
#include "platform/table/work_area.h"
#include "tests/counter/support/packaged_program.h"
#include "tests/data/support/endings.h"
#include "tests/platform/report/support/pdf_reader.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/run_program.h"

namespace {

class WholeProgramTest : public testing::Test, public PackagedProgram {
protected:
    /// The newest daily backup must hold the ten tables as they are now, and nothing else.
    void ExpectBackupOfTheTables() {
        const QStringList backups = Files("QZ2Back", "2???????.Zip");
        ASSERT_FALSE(backups.isEmpty());
        const QTemporaryDir unpacked;
        OutputOf("unzip", {"-q", backups.last(), "-d", unpacked.path()});
        const QStringList names = QDir(unpacked.path()).entryList(QDir::Files);
        EXPECT_EQ(names.size(), 10);
        for (const QString& name : names)
            OutputOf("cmp", {unpacked.filePath(name), Path("QZ2DB/" + name)});
    }
};

TEST_F(WholeProgramTest, ADayFromTheEmptyFolderToTheBackup) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");

    // The office buys, then sells against a payment.
    desktop.Type("f100");
    desktop.Press("F12");
    Save();
    desktop.Type("a25");
    desktop.Press("F12");
    Save("300000");

    Menu("Up Up Return");
    LogIn();

    // Enters beyond the first must not cost the backup.
    desktop.Press("alt+F4");
    desktop.WaitFor("VU-ROZID");
    desktop.Type(QString(200, u'\n'));
    EXPECT_EQ(ExitCode(), 0);

    EXPECT_EQ(Table("M_TRANSA").Column("ID"), QStringList({"1", "2"}));
    const DbfContent lines = Table("M_TRANEX");
    EXPECT_EQ(lines.Column("TRANSA_ID"), QStringList({"1", "2"}));
    EXPECT_EQ(lines.Column("MU_DARI"), QStringList({"SGD", "IDR"}));
    EXPECT_EQ(lines.Column("MU_DARI_N"), QStringList({"100.00", "250000.00"}));
    EXPECT_EQ(lines.Column("MU_KURS"), QStringList({"9800.0000", "10000.0000"}));
    EXPECT_EQ(lines.Column("MU_KE_N"), QStringList({"980000.00", "25.00"}));

    QStringList receipts;
    for (const QString& path : Files("Printouts", "*.pdf"))
        receipts << ReadPdf(path).Text();
    EXPECT_THAT(receipts, testing::UnorderedElementsAre(Holds("980.000"), Holds("250.000")));
    ExpectBackupOfTheTables();
    EXPECT_FALSE(QFile::exists(Path("VOError.log")));
}

TEST_F(WholeProgramTest, TheNextSaleCanBeKeyedWhileASaveWaitsForAnotherComputer) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");
    desktop.Press("f 1 F12");
    Save();
    {
        const qsizetype records = Table("M_TABLID").Column("LAST_ID").size();
        const auto counters = table::WorkArea::Open(Path("QZ2DB/M_TABLID.QZ2"));
        for (int record = 1; record <= records; ++record)
            ASSERT_TRUE(counters && (*counters)->GoTo(record) && (*counters)->LockRecord());
        desktop.Press("f 1 0 0 F12 F10");
        desktop.WaitFor("Simpan?");
        desktop.Press("Return");
        desktop.WaitFor("WinStart");
        desktop.Press("a 2 5 F12 f 7 F12");
        EXPECT_EQ(Files("Printouts", "*.pdf").size(), 1);
    }
    WaitUntil("the receipt", [&] { return Files("Printouts", "*.pdf").size() == 2; });
    Save("200000");

    const DbfContent lines = Table("M_TRANEX");
    EXPECT_EQ(lines.Column("TRANSA_ID"), QStringList({"1", "2", "3", "3"}));
    EXPECT_EQ(lines.Column("MU_DARI_N"), QStringList({"1.00", "100.00", "250000.00", "7.00"}));
}

TEST_F(WholeProgramTest, TheDecimalKeysFollowTheSeparatorsOfTheSettings) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");
    desktop.Press("f 1 2 comma 5 F12 f 3 KP_Decimal 7 5 F12");
    Save();
    ASSERT_EQ(Exit(), 0);
    {
        const DBServer settings(Path("QZ2DB/M_KONTRO.QZ2"), false);
        VOFieldPut(settings, "SEP_THO", ",");
        VOFieldPut(settings, "SEP_DEC", ".");
    }

    // Now the comma groups the thousands, and only the keypad's comma starts the decimals.
    desktop.Run("setxkbmap", {"-option", "kpdl:comma"});
    Start();
    LogIn();
    desktop.Press("f 1 comma 2 5 period 5 F12 f 4 KP_Separator 2 5 F12");
    Save();
    EXPECT_EQ(Table("M_TRANEX").Column("MU_DARI_N"), QStringList({"12.50", "3.75", "125.50", "4.25"}));
}

TEST_F(WholeProgramTest, ASecondCopyRaisesTheFirstButAKilledOneIsForgotten) {
    FirstStart();
    desktop.Run("xdotool", {"getactivewindow", "windowminimize", "--sync"});
    WaitUntil("the window to go", [&] { return desktop.Focused() != "WinStart"; });

    QProcess second;
    desktop.Launch(second, Path("vu-rozid"));
    ASSERT_TRUE(second.waitForFinished());
    EXPECT_EQ(second.exitCode(), 0);
    desktop.WaitFor("WinStart");

    Kill();
    Start();
    LogIn();
    EXPECT_EQ(Exit(), 0);
    ExpectBackupOfTheTables();
}

TEST_F(WholeProgramTest, OlderDataIsUpgradedAndTheListOfChangesWaitsForTheUser) {
    FirstStart();
    ASSERT_EQ(Exit(), 0);
    {
        const DBServer settings(Path("QZ2DB/M_KONTRO.QZ2"), false);
        VOFieldPut(settings, "VERSI", kDataVersion - 1);
    }
    const QString currencies = Path("QZ2DB/M_MAUANG.QZ2");
    Must(sys::ReplaceFile(currencies, Must(sys::ReadFile(currencies)).replace("UNIT", "GONE")));

    Start();
    BuildIndexes();
    LogIn();
    desktop.Run("xdotool", {"search", "--name", "Initialize DB", "windowactivate", "--sync"});
    desktop.PressUntil("WinInitDBNew", "alt+t", "WinStart");
    EXPECT_EQ(Exit(), 0);
    EXPECT_EQ(Table("M_MAUANG").Column("UNIT"), QStringList(16, "1"));
}

} // namespace
