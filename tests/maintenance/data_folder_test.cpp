#include "maintenance/data_folder.h"

#include <QDir>

#include "data/scramble.h"
#include "data/table_structure.h"
#include "data/tables.h"
#include "foundation/folders.h"
#include "foundation/quit.h"
#include "maintenance/win_data_folder.h"
#include "platform/system/facilities.h"
#include "platform/system/volume.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/run_program.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

const QString kTable = "SOLARA_.DIR", kData = "QZ2DB";

class DataFolder : public OfficeTest {
protected:
    DataFolder() { sandbox.Write("far/QZ2DB/table", ""); }
    ~DataFolder() override { NetNeedCloseSet({}); }

    void Store(const QString& folder) {
        VOCreate(nullptr, kTable, InitDB_SolaraDir().TableStruct());
        VOOpen(kTable, kFolderTable, {}, sandbox.Path(), false);
        VOAppend(kFolderTable);
        VOFieldsPut(kFolderTable, {{"CUR_DIR", folder}, {"PASSWORD", "stale"}});
        VOCloseArea(kFolderTable);
    }

    WindowDriver driver;
};

TEST_F(DataFolder, AMissingOneIsReplacedAndFollowedAtOnce) {
    Store(sandbox.Path("gone"));
    EXPECT_FALSE(CurrentDir(nullptr, kTable, kData, true));
    user.Answer(Reply::No);
    EXPECT_THROW(CurrentDir(nullptr, kTable, kData), ProgramEnded);
    EXPECT_EQ(user.TakeTexts().first(),
              "Missing Data Folder ! ( " + QDir::toNativeSeparators(sandbox.Path("gone") + "/") + " )");

    user.Answer(Reply::Yes);
    driver.WhenOpens<WinDataFolder>([&](WinDataFolder& window) {
        EXPECT_EQ(driver.LayoutFaults(window), QStringList());
        EXPECT_EQ(driver.Focused(), "DataFolder");
        driver.Click("ButtonSet");
        EXPECT_FALSE(window.IsClosed());
        user.Choose("/" + QString(150, u'x'));
        driver.Click("ButtonBrowse");
        EXPECT_TRUE(user.LastText().startsWith("Folder name is longer than 150 characters"));
        user.Choose(sandbox.Path("far"));
        driver.Click("ButtonBrowse");
        driver.Click("ButtonSet");
    });
    CurrentDir(nullptr, kTable, kData);
    EXPECT_EQ(Ret_Dir_DB(), sandbox.Path("far/QZ2DB"));
    EXPECT_EQ(HomeFolder(), sandbox.Path() + "/");
    EXPECT_TRUE(CurrentDir(nullptr, kTable, kData, true));
    EXPECT_FALSE(sandbox.Read(kTable).contains("stale"));
}

TEST_F(DataFolder, AShareIsSavedWithAFreeDriveAndWithoutItsPassword) {
    struct OneMapped : sys::Volumes {
        sys::Volume Of(const QString& path) const override {
            return {path == "O:\\" ? sys::Volume::Remote : sys::Volume::NoRoot};
        }
    } volumes;
    const Seam<sys::Volumes> seam(volumes);
    driver.WhenOpens<WinDataFolder>([&](WinDataFolder& window) {
        EXPECT_TRUE(window.oDCCurrentFolder.Checked() && window.oDCUseCurrentlyUser.Checked());
        EXPECT_FALSE(window.oDCDataFolder.IsEnable() || window.oDCDriveMapping.IsEnable());
        driver.Click("CurrentFolder");
        driver.TypeInto("DataFolder", ShareOf(sandbox.Path("far")));
        driver.Click("UseCurrentlyUser");
        driver.TypeInto("UserName", "a-name-of-twenty-two-c");
        driver.TypeInto("Password", "hunter2");
        driver.Click("ButtonSet");
        EXPECT_EQ(user.LastText().count("O:\\"), 2);
        driver.TypeInto("DriveMapping", "P");
        EXPECT_THROW(window.ButtonSet(), ProgramEnded);
    });
    MainShellWindow().Menu_DataFolderSetEx(kTable, kData);
    EXPECT_EQ(user.LastText(), "Any changes you made, only valid after you restart this application !");
    EXPECT_TRUE(sandbox.Read(kTable).contains("P:a-name-of-twenty-two" + QByteArray(21, ' ')));
}

TEST_F(DataFolder, AShareIsMappedWhereTheSystemCan) {
    const QString share = R"(\\srv\data on srv\)";
    EXPECT_EQ(CurrentDirEx("/local"), "/local/");
    EXPECT_EQ(CurrentDirEx(share, "O:", {}, {}, true), "O:/");
    EXPECT_EQ(user.TakeTexts(), QStringList());
    // The system itself cannot reach the server: it says so, and the drive is not taken.
    CurrentDirEx(share, "O:");
    const QStringList told = user.TakeTexts();
    EXPECT_TRUE(told.size() == 1 && told[0].endsWith("\r\n\\\\SRV\\DATA")) << qPrintable(told.join('|'));
    VONetCancelConnection();
    EXPECT_TRUE(user.releasedDrives.empty());

    struct Network : sys::Facilities {
        sys::MappingResult MapDrive(const sys::DriveMapping&) override { return {answers.takeFirst()}; }
        QList<int> answers{170, 67, 85};
    } network;
    const Seam<sys::Facilities> seam(network);
    CurrentDirEx(share, "O:");
    CurrentDirEx(share, "O:");
    EXPECT_EQ(user.TakeTexts(), QStringList{"Bad Network address !\r\n\\\\SRV\\DATA"});
    VONetCancelConnection();
    EXPECT_EQ(user.releasedDrives, QStringList{"O:"});
}

TEST_F(DataFolder, ThePickerAloneAsksUntilOneIsFound) {
    Store("");
    user.Choose(sandbox.Path("gone"));
    user.Choose(sandbox.Path("far"));
    EXPECT_EQ(CurrentDirSet_Old(nullptr, kTable, kData), sandbox.Path("far") + "/");
    EXPECT_EQ(user.TakeTexts(), QStringList{"Missing Data Folder ! [" +
                                            QDir::toNativeSeparators(sandbox.Path("gone") + "/") + "]"});
    EXPECT_TRUE(CurrentDir(nullptr, kTable, kData, true));
    EXPECT_EQ(Ret_Dir_DB(), sandbox.Path("far/QZ2DB"));
}

TEST_F(DataFolder, TheApplicationIsRenamedOnlyWhenBothCopiesAgree) {
    EXPECT_FALSE(ReadAppName());
    Dir_Current_Set(sandbox.Path("2024"));
    for (const auto& [plain, name] : {std::pair("Other", "VU-ROZID"), {"Kiosk", "Kiosk"}}) {
        const QByteArray start = QByteArray(80, ' ') + PassEncrypt("Kiosk") + kAppNameEnd;
        sandbox.Write("Appname.dat", start.leftJustified(140) + plain + "\r\nA second line");
        EXPECT_TRUE(ReadAppName());
        EXPECT_EQ(ApplicationNameGet(), name);
    }
}

} // namespace
