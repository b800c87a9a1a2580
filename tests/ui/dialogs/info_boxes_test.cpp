#include "ui/dialogs/info_boxes.h"

#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

struct InfoBoxes : testing::Test {
    Sandbox sandbox;
    WindowDriver driver;
};

TEST_F(InfoBoxes, CollectLines) {
    WinInfo info(nullptr);
    info.AddText("old");
    info.ClearText();
    info.AddText("a");
    info.AddText("b");
    driver.Open(info);
    EXPECT_EQ(info.oDCMLEInfo.TextValue(), "a\r\nb");
    EXPECT_EQ(driver.LayoutFaults(info), QStringList());

    WinShowingText sheet(nullptr);
    EXPECT_FALSE(sheet.isVisible());
    sheet.PrintText(1);
    sheet.PrintText("a");
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.oDCText.TextValue(), "1\r\na\r\n");
}

TEST_F(InfoBoxes, AQuestionWaitsForItsAnswer) {
    WinSelection question(nullptr);
    driver.Open(question);
    EXPECT_EQ(driver.LayoutFaults(question), QStringList());
    driver.Press(Qt::Key_Escape);
    EXPECT_FALSE(question.IsClosed());
    driver.Type("\t ");
    EXPECT_TRUE(question.IsClosed());
    EXPECT_EQ(question.Selection, 2);
}

TEST_F(InfoBoxes, ThePlayerSaysThatItCannotPlay) {
    WinWMVPlayer player(nullptr, "tour.wmv");
    driver.Open(player);
    EXPECT_EQ(player.oDCOCX_WMPlayer1.Caption(),
              "The media player is not available on this system.\ntour.wmv");
}

} // namespace
