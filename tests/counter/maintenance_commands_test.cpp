#include <QFile>

#include "counter/menu_start.h"
#include "tests/counter/support/packaged_program.h"
#include "tests/counter/support/running_office.h"

namespace {

using MaintenanceCommandsTest = RunningOfficeTest;

TEST_F(MaintenanceCommandsTest, TheStartClearsWhatTheSettingsDoNotKeep) {
    for (const int age : {10, 9})
        AddRecord(kTransa, {{"ID", age}, {"TANGGAL", sys::Today() - age}});
    Configure({{"SYS_AUTDEL", 10}});
    Start();
    ASSERT_EQ(RecordCount(kTransa), 1);
    VOGoTop(kTransa);
    EXPECT_EQ(kTransa.Int("ID"), 9);
}

TEST_F(MaintenanceCommandsTest, AReopenedSaleIsDroppedWhenItsTablesWereClosed) {
    AddRecord(kTransa, {{"ID", 1}, {"TANGGAL", sys::Today()}});
    Start();
    const std::pair<MainMenuItem, int> cases[] = {
        {kMenuPerbaikiDatabase, 0}, {kMenuHapusData, 0}, {kMenuBackupRestore, 1}};
    for (const auto& [command, still_open] : cases) {
        window.ButtonPrev();
        ASSERT_EQ(window.liEditRecord, 1);
        driver.WhenOpens([](Window& opened) { opened.ButtonTutup(); });
        window.RunMenuCommand(command);
        EXPECT_EQ(window.liEditRecord, still_open) << command;
    }
}

class WholeProgramRestoreTest : public testing::Test, public PackagedProgram {
protected:
    static constexpr QPoint kBackupButton{350, 616};

    void Buy(const QString& amount) {
        desktop.Type("f" + amount);
        desktop.Press("F12");
        Save();
    }

    /// The window takes no input until it has read the folder, so the first step in it is repeated.
    void OpenBackups() {
        Menu("Down Down Right Up Return");
        desktop.WaitFor("WinBackupRestore");
    }
};

TEST_F(WholeProgramRestoreTest, BackUpChangeRestoreAndRestart) {
    FirstStart();
    EnterRates("SGD", "9800", "10000");
    Buy("100");

    OpenBackups();
    // A click that came after the backup had begun would make another once it was done.
    WaitUntil("the backup", [&] {
        if (desktop.Focused() == "WinCompress" || !Files("QZ2Back", "*.zip").isEmpty())
            return true;
        desktop.Click(kBackupButton);
        return false;
    });
    WaitUntil("the archive", [&] { return Files("QZ2Back", "*.zip").size() == 1; });
    desktop.PressUntil("WinBackupRestore", "alt+t", "WinStart");
    Buy("200");

    OpenBackups();
    WaitUntil("the question", [&] {
        desktop.Press("Menu r");
        return desktop.Focused() == "Restore";
    });
    desktop.Press("Left Return");
    for (const char* box : {"Backup", "Berhasil Restore"}) {
        desktop.WaitFor(box);
        desktop.Press("Return");
    }
    EXPECT_NE(ExitCode(), -1);
    EXPECT_EQ(Files("QZ2Back", "O_*.zip").size(), 1);

    Start();
    BuildIndexes();
    LogIn();
    Buy("300");
    desktop.Press("ctrl+shift+F12");
    desktop.WaitFor("WinDBInfo");
    desktop.Press("Escape");
    desktop.WaitFor("WinStart");
    EXPECT_EQ(Exit(), 0);
    EXPECT_EQ(Table("M_TRANEX").Column("MU_DARI_N"), QStringList({"100.00", "300.00"}));
    EXPECT_FALSE(QFile::exists(Path("VOError.log")));
}

} // namespace
