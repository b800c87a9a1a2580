#include "ui/framework/wait_boxes.h"

#include <gtest/gtest.h>

#include <QTest>

#include "foundation/globals.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/framework/win_process.h"

namespace {

struct WaitBoxes : testing::Test {
    WindowDriver driver;
};

TEST_F(WaitBoxes, TheProgressBoxShowsTheJobAndOnlyTheJobEndsIt) {
    WinProcess box(nullptr);
    box.ShowButtonBatal(false);
    box.Show();
    EXPECT_EQ(box.oDCInfo1.Caption(), ApplicationNameGet());
    EXPECT_FALSE(box.oCCButtonBatal.IsVisible());

    box.ShowStep(1, 3);
    EXPECT_EQ(box.oDCProgressBar.value(), 33);
    driver.Press(Qt::Key_Escape);
    QCloseEvent from_desktop;
    QSpontaneKeyEvent::setSpontaneous(&from_desktop);
    qApp->notify(&box, &from_desktop);
    EXPECT_TRUE(box.isVisible());
    box.EndDialog();
    EXPECT_FALSE(box.isVisible());
}

TEST_F(WaitBoxes, CancelSetsTheFlagsAndLeavesTheBoxOpen) {
    WinProcess box(nullptr);
    box.ShowButtonBatal(true);
    driver.Open(box);
    EXPECT_EQ(driver.LayoutFaults(box), QStringList());
    EXPECT_FALSE(box.lProsesBatal);

    driver.Press(Qt::Key_Space);
    EXPECT_TRUE(box.lProsesBatal);
    EXPECT_FALSE(box.lContinueProcess);
    EXPECT_TRUE(box.isVisible());
}

TEST_F(WaitBoxes, TheMessageBoxGoesOnOrQuits) {
    WinShowBox box(nullptr, "Stopped here");
    driver.Open(box);
    driver.Click("ButtonDebug");
    EXPECT_TRUE(box.isVisible());
    EXPECT_THROW(box.oCCButtonQuit.RunCommand(), ProgramEnded);
    box.oCCButtonContinue.SetFocus();
    driver.Press(Qt::Key_Return);
    EXPECT_TRUE(box.IsClosed());
}

} // namespace
