#include "tests/platform/runtime/support/scoped_separators.h"
#include "tests/ui/controls/support/field_test.h"
#include "ui/controls/fixed_text.h"
#include "ui/dialogs/win_calculator.h"

namespace {

using CalculatorWindow = FieldTest;

TEST_F(CalculatorWindow, KeysGiveDisplayAndHistory) {
    const struct {
        const char *keys, *display, *history;
    } cases[] = {
        {"", "0 ", ""},
        {"1.", "1, ", ""},
        {"001234.5.0", "1.234,50 ", ""},
        {"12,5", "12,5 ", ""},
        {"\b1.\b", "1 ", ""},
        {"2+3*4=", "20 ", "2 + 3 * 4"},
        {"2+3{Del}\n", "2 ", "2"},
        {"2+3{End}", "0 ", ""},
        {"01.5+.50=", "2,00 ", "01.5 + 0,50"},
        {"8/0=", "### DIVIDE ERROR ###", ""},
        {"8/0*+2=", "2 ", "2"},
        {"-1/2=", "-0,5 ", "1 / 2"},
        {"10/3=", "3,3333 ", "10 / 3"},
        {"1/15000*3000000=", "200 ", "1 / 15000 * 3000000"},
        {"2=-3==", "-1 ", "2 - 3"},
        {"2+3=7++-1=", "6 ", "7 - 1"},
        {"1000000000*1000000000=", "***,***,***,***,***,*** ", ""},
        {"99999999999999999.9999999999*99999999999999999.9999999999=", "***,***,***,***,***,*** ", ""},
    };
    WinCalculator calculator(&window);
    driver.Open(calculator);
    for (const auto& test : cases) {
        Keys(QString("{Home}") + test.keys);
        EXPECT_EQ(calculator.oDCCalculator.Caption(), test.display) << test.keys;
        EXPECT_EQ(calculator.oDCHistory.Caption(), test.history) << test.keys;
    }
    const ScopedSeparators english({u'.', u','});
    Keys("1,000+.5");
    driver.Click("KeyEqual");
    EXPECT_EQ(calculator.oDCCalculator.Caption(), "1,000.5 ");
    EXPECT_EQ(driver.LayoutFaults(calculator), QStringList());
}

TEST_F(CalculatorWindow, InsertSendsTheRunningResultToTheFieldAndEscapeNothing) {
    InstallCalculator();
    SingleLineEdit& field = Enter(9, kAmount);
    driver.WhenOpens([this](Window&) {
        Keys("5=");
        driver.Press(Qt::Key_Escape);
    });
    Keys("c");
    EXPECT_EQ(field.Value(), Value(9));
    for (const auto& row : {std::pair{"5{Ins}", 0_d}, {"10/3={Ins}", 3.33_d}}) {
        driver.WhenOpens([&](Window&) { Keys(row.first); });
        Keys("C");
        EXPECT_EQ(field.Value(), Value(row.second));
    }
    Keys("7");
    EXPECT_EQ(field.Value(), Value(7));
}

} // namespace
