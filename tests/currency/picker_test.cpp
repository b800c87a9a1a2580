#include "currency/cb_mata_uang_nilai.h"
#include "currency/win_pilih_mata_uang.h"
#include "tests/currency/support/rated_office.h"
#include "tests/data/support/endings.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/chooser_buttons.h"
#include "ui/controls/list_box_icon.h"

namespace {

class PickerTest : public RatedOfficeTest {
protected:
    WindowDriver driver;
    DialogWindow owner{nullptr, {"Owner", 200, 100}};
};

TEST_F(PickerTest, TypingJumpsToACodeAndEnterPicks) {
    auto& button = owner.Add<PBMataUang>({"Button", {0, 0, 80, 20}});
    button.Value(kJPY);
    const std::pair<const char*, const char*> cases[] = {{"", "JPY"},    {"u", "USD"},    {"tw", "TWD"},
                                                         {"usd", "USD"}, {"ii", "INR"},   {"iii", "IDR"},
                                                         {"usg", "USD"}, {"us-s", "SGD"}, {"ke", "EUR"}};
    for (const auto& [keys, code] : cases) {
        WinPilihMataUang picker(&owner);
        picker.ObjectCB(button);
        driver.Open(picker);
        driver.Type(keys + QString("\n"));
        EXPECT_EQ(picker.Result(), 1);
        EXPECT_EQ(Return_MaUang(picker.Selection()), code) << keys;
    }

    WinPilihMataUang picker(&owner);
    picker.ObjectCB(button);
    driver.Open(picker);
    driver.Press(Qt::Key_Down);
    EXPECT_EQ(picker.oDCList.TextValue(), "KRW  (Republic of Korea Won)");
    driver.Press(Qt::Key_Escape);
    EXPECT_TRUE(picker.IsClosed());
    EXPECT_EQ(picker.Result(), 0);
}

// Another computer stopped in a write of the currencies keeps their names out: No asks once and lists the
// codes alone, each still picked as it was.
TEST_F(PickerTest, NamesKeptOutByAnotherComputerLeaveTheCodesOnNo) {
    auto& button = owner.Add<PBMataUang>({"Button", {0, 0, 80, 20}});
    button.Value(kJPY);
    WinPilihMataUang picker(&owner);
    EXPECT_THAT(RefusedWhileKeptOut(kMaUang, [&] { picker.ObjectCB(button); }),
                testing::ElementsAre(Holds("Try again? If not, this step is not done.")));
    driver.Open(picker);
    EXPECT_EQ(picker.oDCList.TextValue(), "JPY");
    driver.Type("u\n");
    EXPECT_EQ(Return_MaUang(picker.Selection()), "USD");
}

TEST_F(PickerTest, TheComboBoxGivesItsCurrencyToTheAmount) {
    auto& combo = owner.Add<CBMataUangNilai>({"Combo", {0, 0, 80, 14}});
    auto& amount = owner.Add<SLENilai>({"Amount", {0, 20, 80, 14}});
    auto& rate = owner.Add<SLEKursNilai>({"Rate", {0, 40, 80, 14}});
    amount.SLEKurs(rate);
    amount.Tanggal(today);
    amount.DBMaUang3(CurrencyByID(kIDR));
    combo.SLENilai(amount);
    driver.Open(owner);

    combo.Value(kSGD);
    EXPECT_EQ(rate.Value(), Value(11500));
    driver.TypeInto("Combo", "u");
    EXPECT_EQ(rate.Value(), Value(15000));

    // Another computer stopped in a write of the currencies: No leaves the amount in its currency and at its
    // rate, and the combo goes back to that currency.
    EXPECT_THAT(RefusedWhileKeptOut(kMaUang, [&] { combo.Value(kJPY); }),
                testing::ElementsAre(Holds(
                    "Try again? If not, the rate is not read again; the transaction on the screen stays.")));
    EXPECT_EQ(rate.Value(), Value(15000));
    EXPECT_EQ(combo.Value(), Value(kUSD));
}

} // namespace
