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
    }
    EXPECT_FALSE(PrintRawData("Receipt", "Open Drawer", drawer_kick));
}

} // namespace
