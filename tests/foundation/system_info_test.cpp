#include "foundation/system_info.h"

#include <QLocale>

#include "platform/system/host.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/private_cups.h"

namespace {

struct NamedHost : sys::Host {
    QString Name() const override { return name; }
    QString name;
};

TEST(SystemInfo, TheComputersNameFitsTheLockFields) {
    NamedHost host;
    const Seam<sys::Host> seam(host);
    EXPECT_EQ(VOGetComputerName(), QString(16, u' '));
    host.name = "COUNTER-NUMBER-12";
    EXPECT_EQ(VOGetComputerName(), "COUNTER-NUMBER-");
}

TEST(SystemInfo, EachWindowsIsNamedAsTheRecordsAlwaysHaveIt) {
    const std::pair<sys::WindowsVersion, QString> cases[] = {
        {{2, 6, 1, 7601}, "Windows 7, Build: 7601"},
        {{2, 6, 3, 9600}, "Windows 7, Build: 9600"},
        {{2, 6, 0, 6002}, "Windows Vista, Build: 6002"},
        {{2, 5, 1, 2600}, "Windows XP, Build: 2600"},
        {{2, 3, 51, 1057}, "Windows NT 3.51, Build: 1057"},
        {{2, 10, 0, 19045}, "WIN32NT PLATFORM - Unknown, Minor Ver: 0 Major Ver: 10, Build: 19045"},
        {{1, 4, 10, 0x040A0AE8}, "Windows 98, Build: 2792"},
        {{1, 4, 3, 950}, "WIN32 PLATFORM - Unknown"},
        {{0, 3, 11, 1}, "Win32S Version"},
        {{3, 1, 2, 3}, "OS Unknown, Platform ID: 3Version: 1.2 Build 3"},
    };
    for (const auto& [version, text] : cases)
        EXPECT_EQ(sys::WindowsVersionText(version), text);
}

TEST(SystemInfo, WarnsOnlyOfRegionalSettingsWithOtherDigits) {
    ScriptedUser user;
    const QLocale before;
    QLocale::setDefault(QLocale("id_ID"));
    EXPECT_TRUE(IsValidRegionalSet(nullptr));
    EXPECT_TRUE(user.boxes.empty());
    QLocale::setDefault(QLocale("ar_EG"));
    EXPECT_FALSE(IsValidRegionalSet(nullptr));
    EXPECT_TRUE(user.LastText().startsWith("Your Ms. Windows Regional+Language setting"));
    QLocale::setDefault(before);
}

TEST(SystemInfo, TellsAnEmptyTextFromAnEmptyClipboard) {
    ScriptedUser user;
    EXPECT_EQ(VOClipboardGet(), "0");
    EXPECT_TRUE(VOClipboardCopy(""));
    EXPECT_EQ(VOClipboardGet(), "1");
    EXPECT_TRUE(VOClipboardCopy("abc"));
    EXPECT_EQ(VOClipboardGet(), "1abc");
}

TEST(PrintRawData, OnlyTheNamedPrinterGetsTheBytesAndGetsThemUnchanged) {
    const QByteArray drawer_kick("\x1B\x70\x00\x3C\x78", 5);
    {
        PrivateCups cups({"Receipt"});
        for (const char* unknown : {"Missing", "", "../printers/Receipt"})
            EXPECT_FALSE(PrintRawData(unknown, "Open Drawer", "stray")) << unknown;
        EXPECT_TRUE(PrintRawData("Receipt", "Open Drawer", drawer_kick));
        EXPECT_EQ(cups.NextJob(), drawer_kick);
        cups.Refuse("Receipt");
        EXPECT_FALSE(PrintRawData("Receipt", "Open Drawer", drawer_kick));
    }
    EXPECT_FALSE(PrintRawData("Receipt", "Open Drawer", drawer_kick));
}

} // namespace
