#include "counter/win_tanggal.h"

#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

class DateDialogTest : public OfficeTest {
protected:
    WindowDriver driver;
};

TEST_F(DateDialogTest, SpellsTheDateOutAndHandsItBack) {
    WinTanggal1 dialog(nullptr);
    driver.Open(dialog);
    EXPECT_EQ(driver.LayoutFaults(dialog), QStringList());
    const auto& spelled = driver.Find<SingleLineEdit>("TanggalEx");
    EXPECT_EQ(spelled.text(), "Friday, 15 March 2024");

    driver.Type("05082025\n");
    EXPECT_EQ(spelled.text(), "Tuesday, 05 August 2025");
    driver.Type("\n");
    EXPECT_EQ(dialog.Result(), 1);
    EXPECT_EQ(dialog.dTanggal, Date(2025, 8, 5));
}

TEST_F(DateDialogTest, RefusesAPeriodThatEndsBeforeItBegins) {
    WinTanggal2 dialog(nullptr);
    driver.Open(dialog);
    EXPECT_EQ(driver.LayoutFaults(dialog), QStringList());

    driver.Type("10052025\n01052025\n\n");
    EXPECT_EQ(user.TakeTexts(), QStringList("Invalid entry !"));
    EXPECT_FALSE(dialog.DialogEnded());
    EXPECT_EQ(driver.Focused(), "Tanggal1");

    driver.Type("01052025\n\n\n");
    EXPECT_EQ(dialog.Result(), 1);
    EXPECT_EQ(dialog.dTanggal1, Date(2025, 5, 1));
    EXPECT_EQ(dialog.dTanggal2, Date(2025, 5, 1));
}

} // namespace
