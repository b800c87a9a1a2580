#include <QAbstractItemView>

#include "tests/data/support/office.h"
#include "tests/ui/controls/support/choices_test.h"
#include "ui/controls/ready_combos.h"
#include "ui/controls/refillable_lists.h"
#include "ui/controls/remembered_default.h"
#include "ui/controls/single_line_edit.h"

namespace {

const ListItems kFruit = {{"Apple", 2}, {"Banana", 3}, {"Blueberry", 7}};

struct Combos : ChoicesTest {
    ComboBox& combo = window.Next<ComboBox>("Combo");
};

TEST_F(Combos, FillingAddsTheNoneItemAndLeavesValuesOut) {
    combo.FillUsing(kFruit, {.put_none = true, .exclude = {3}});
    EXPECT_EQ(combo.DisplayValues(), (QStringList{"---", "Apple", "Blueberry"}));
    EXPECT_EQ(combo.CurrentItemNo(), 0);
    combo.FillUsing(kFruit, {.put_none = true, .exclude = {9, 2}, .none_value = 9});
    EXPECT_EQ(combo.RetValues(), (std::vector<Value>{3, 7}));
}

TEST_F(Combos, ARefillKeepsTheValueOrElseFindsTheStartValue) {
    const struct {
        Value before;
        int remembered;
        bool put_none;
        const char* shown;
    } cases[] = {
        {7, 3, true, "Blueberry"},           {5, 3, true, "Banana"}, {5, 4, true, "---"},
        {5, kNoDefault, false, "Apple"},     {"text", 3, true, ""},  {{}, 3, true, "Banana"},
        {{}, kNoDefault, true, "Blueberry"},
    };
    for (const auto& [before, remembered, put_none, shown] : cases) {
        StoreDefault(combo, remembered);
        combo.FillUsing(before.IsNil() ? ListItems() : ListItems{{"Old", before}});
        combo.Value(before);
        combo.FillUsing(kFruit, {.keep_value = true, .put_none = put_none, .fallback = 7});
        EXPECT_EQ(combo.TextValue(), shown);
    }
}

TEST_F(Combos, AValueThatIsNotListedSelectsNothing) {
    combo.FillUsing(kFruit);
    combo.Value(3);
    combo.Value(4);
    EXPECT_FALSE(combo.NotEmpty() || combo.IsMatchedItemValue());
    combo.NotAllowEmpty = true;
    combo.Value(4);
    EXPECT_EQ(combo.GetValue(), 2);
    combo.Disable();
    EXPECT_EQ(combo.GetValue(), 0);
    EXPECT_EQ(combo.GetValue(false), 2);

    combo.Value(7);
    combo.SelectNextItem();
    EXPECT_EQ(combo.CurrentItemNo(), 1);
    EXPECT_TRUE(combo.DeleteItemByValue(2));
    EXPECT_EQ(combo.CurrentItemNo(), 0);
}

TEST_F(Combos, PicksAndAssignmentsReachTheWindowAndTheDuplicate) {
    auto& copy = window.Next<SingleLineEdit>("Copy");
    copy.Picture("99");
    combo.FillUsing(kFruit);
    combo.CBDuplicate(copy);
    driver.Open(window);
    window.Heard();
    combo.Value(2);
    driver.Type("b\t");
    EXPECT_EQ(window.Heard(), (QStringList{"combo 2", "combo 3", "left Combo"}));
    EXPECT_EQ(copy.Value(), Value(3));

    combo.ReadOnly(true);
    driver.Click("Combo");
    driver.Type("a");
    EXPECT_EQ(driver.Focused(), "Combo");
    EXPECT_EQ(combo.GetValue(), 3);
    EXPECT_FALSE(combo.view()->isVisible());
}

TEST_F(Combos, OnlyANumberIsRememberedAsTheDefault) {
    auto& month = window.Next<CBBulan>("Month");
    const auto starts_with = [] { return WinChoices().Next<CBBulan>("Month").GetValue(); };
    combo.FillSet_Focus({{"Text", "t"}}, "t");
    combo.SetDefaultValue();
    EXPECT_TRUE(driver.User().LastText().contains("Tidak bisa set as default"));

    driver.Open(window);
    driver.TypeInto("Month", "jul");
    driver.Press(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(starts_with(), 1);
    driver.Press(Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(driver.User().LastText(), "COMBOBOX: \r\nCurrent Value set as default !\r\nJuly");
    EXPECT_EQ(starts_with(), 7);
    driver.ChooseFromMenu("Month", kLVMenu_ResetDefaultValue);
    EXPECT_EQ(starts_with(), 1);
    EXPECT_EQ(month.GetValue(), 7);
}

TEST_F(Combos, TypingPicksTheFirstItemThatBeginsSo) {
    auto& typed = window.Next<ComboBox>("Typed", {}, true);
    typed.FillUsing(kFruit);
    driver.Open(window);
    typed.SetFocus();
    driver.Press(Qt::Key_F4);
    EXPECT_FALSE(typed.view()->isVisible());
    for (const auto& [text, left_showing] : {std::pair("bl", "Blueberry"), {"zz", "zz"}}) {
        typed.clearEditText();
        driver.TypeInto("Typed", text);
        EXPECT_TRUE(typed.view()->isVisible());
        driver.Type("\t");
        EXPECT_FALSE(typed.view()->isVisible());
        EXPECT_EQ(window.focusWidget(), &combo);
        EXPECT_EQ(typed.currentText(), left_showing);
        EXPECT_EQ(typed.GetValue(), 7);
    }
    EXPECT_EQ(window.log.count("combo 7"), 1);
}

TEST_F(Combos, TheMonthLimitsTheDayField) {
    auto& day = window.Next<SingleLineEdit>("Day");
    auto& date = window.Next<CBDate>("Date");
    day.Picture("99");
    day.Value(7);
    date.SLETanggal(day);
    date.Month(3);
    EXPECT_EQ(date.ItemCount(), 0);
    date.Year(2024);
    EXPECT_EQ(date.DisplayValues(), (QStringList{"January 2024", "February 2024", "March 2024"}));
    EXPECT_EQ(day.SLERange()->Max(), Value(31));
    date.Value(2);
    EXPECT_EQ(day.SLERange()->Max(), Value(29));
    EXPECT_EQ(Value(date.Tanggal()).ToText(), "07/02/2024");
    date.Disable();
    EXPECT_EQ(date.Tanggal(), Date());
}

TEST_F(Combos, DaysAndLanguagesAreBuiltIn) {
    auto& day = window.Next<CBDay>("Day");
    day.SundayAs7 = false;
    EXPECT_EQ(day.GetValue(), 2);
    day.Value(7);
    EXPECT_EQ(day.GetValue(), 1);

    EXPECT_EQ(window.Next<CBBahasaLaporan>("A").DisplayValues(), (QStringList{"English", "Indonesian"}));
    LanguageSet(kIndonesian);
    EXPECT_EQ(window.Next<CBBahasaLaporan>("B").RetValues(), (std::vector<Value>{kIndonesian, kEnglish}));
}

TEST_F(OfficeTest, CurrencyCombosListTheTable) {
    WinChoices window;
    auto& all = window.Next<CBMataUang>("All");
    EXPECT_EQ(all.CurrentItemNo(), 1);
    all.Value(kIDR);
    EXPECT_EQ(all.Value(), Value(kIDR));
    auto& foreign = window.Next<CBMUTanpaDasar>("Foreign");
    EXPECT_EQ(foreign.ItemCount(), all.ItemCount() - 1);
    EXPECT_FALSE(foreign.IsValueExist(kIDR));
}

struct FruitCombo : ComboBoxEdit {
    using ComboBoxEdit::ComboBoxEdit;
    void FillItems() override { FillUsing(kFruit, {.keep_value = true, .put_none = PutNone()}); }
    void ShowData() override { ++opened; }
    int opened = 0;
};

TEST_F(Combos, ARefillableOneFillsOnlyWhileVisibleAndOpensItsDataOnF12) {
    auto& fruit = window.Next<FruitCombo>("Fruit");
    fruit.Hide();
    fruit.PutNone(true);
    EXPECT_EQ(fruit.ItemCount(), 3);
    EXPECT_EQ(fruit.Value(), Value(0));
    fruit.Show();
    EXPECT_EQ(fruit.ItemCount(), 4);

    driver.Open(window);
    fruit.SetFocus();
    driver.Press(Qt::Key_F12);
    driver.Press(Qt::Key_F12, Qt::ShiftModifier);
    fruit.ReadOnly(true);
    driver.Press(Qt::Key_F12);
    EXPECT_EQ(fruit.opened, 1);
}

} // namespace
