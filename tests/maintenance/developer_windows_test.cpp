#include "maintenance/developer_windows.h"

#include "maintenance/win_db_info.h"
#include "platform/system/facilities.h"
#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

struct DeveloperWindows : OfficeTest {
    WindowDriver driver;
};

TEST_F(DeveloperWindows, ListTheLocksAndTheClipboard) {
    for (const int record : {2, 3}) {
        VOGoto(kMaUang, record);
        ASSERT_OK(kMaUang->LockRecord());
    }
    user.clipboard = "copied";
    WinAppInfo window(nullptr);
    driver.Open(window);
    QStringList rows;
    for (const ListRow& row : window.oDCLVInfo1.aDataLV())
        rows << row.cells[0].AsText() + "=" + row.cells[2].AsText();
    EXPECT_EQ(rows, QStringList({"DB: M_SECURI=RLock: 1", "DB: M_MAUANG=RLock: 2", "...=RLock: 3",
                                 "Clipboard=copied"}));
    EXPECT_EQ(driver.LayoutFaults(window), QStringList());
}

TEST_F(DeveloperWindows, ListTheMemoryWhereTheSystemTellsIt) {
    sys::Facilities none; // a system that offers none of it
    {
        const Seam<sys::Facilities> seam(none);
        EXPECT_EQ(WinDynamicInfo(nullptr).oDCLBDynamic.DisplayValues(),
                  QStringList{"The memory dump is not available on this system."});
    }

    struct Telling : sys::Facilities {
        Result<std::vector<sys::MemoryRegistration>> MemoryDump(int) override {
            return std::vector<sys::MemoryRegistration>{{.name = "A_CODEBLOCK"},
                                                        {true, "Text", 16, 4, 255, "NAME"}};
        }
    } telling;
    const Seam<sys::Facilities> seam(telling);
    WinDynamicInfo window(nullptr);
    driver.Open(window);
    EXPECT_EQ(window.oDCLBDynamic.DisplayValues(),
              QStringList{"     2. Compiler       16  0x00000010  Text  4  255  0x000000ff  NAME"});
    driver.WhenOpens<WinDBInfo>([&](WinDBInfo&) { driver.Press(Qt::Key_Escape); });
    driver.Click("ButtonDBInfo");
}

} // namespace
