#include "counter/menu_start.h"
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

} // namespace
