#include "ui/dialogs/wait_texts.h"

#include <gtest/gtest.h>

#include "tests/platform/runtime/support/printers.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

TEST(WaitTexts, PleaseWaitIsInTheLanguageAndStaysUntilEnded) {
    WindowDriver driver;
    for (const auto& [language, text] : {std::pair{kIndonesian, "MOHON TUNGGU SEBENTAR, LAGI PROSES..."},
                                         std::pair{kEnglish, "PLEASE WAIT, IN PROCESS..."}}) {
        LanguageSet(language);
        WinTunggu box(nullptr);
        box.Show();
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.oDCInfo.text(), text);
        EXPECT_EQ(driver.LayoutFaults(box), QStringList());
        box.EndDialog();
        EXPECT_FALSE(box.isVisible());
    }
}

TEST(WaitTexts, RedoHoldsItsOwnerUntilItCloses) {
    WindowDriver driver;
    DialogWindow owner(nullptr, {"Owner", 100, 50, "Owner", gui::kModeless});
    driver.Open(owner);
    WinRedo box(&owner, "Again");
    box.Show();
    EXPECT_EQ(QApplication::activeModalWidget(), &box);
    EXPECT_EQ(box.oDCInfo.text(), "Again");
    box.EndDialog();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
