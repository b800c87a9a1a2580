#include "ui/lists/list_tools.h"

#include "foundation/globals.h"
#include "tests/ui/browse/support/browse_window.h"
#include "ui/browse/list_tool_dialogs.h"
#include "ui/browse/lv_column_configuration.h"
#include "ui/browse/lv_column_do.h"
#include "ui/browse/lv_find.h"
#include "ui/browse/lv_sub_total.h"

namespace {

const Date kDay(2024, 3, 15);

struct Ledger : ListWindow {
    explicit Ledger(bool setable = true) {
        list.SetableColumn(setable);
        list.aColumnHide = QStringList("SECRET");
        list.NewLVColumn("NAME", "Name", 10);
        list.NewLVColumn("AMOUNT", "Amount", 8, kColumnRight);
        list.NewLVColumn("TEXT", "Text", 8, kColumnRight);
        list.NewLVColumn("DAY", "Day", 8);
        list.NewLVColumn("SECRET", {}, 4);
        list.LVSetableColumnShow();
        Row("anna ", -0.10_d, "1.000,5", kDay + 1);
        Row("Budi", -0.20_d, " ", kDay);
        Row("Ani", 0.00_d, "2.000", kDay);
        Row("banna", 9007199254740993.01_d, "7", kDay + 1);
    }
    void Row(const QString& name, const Decimal& amount, const QString& text, Date day) {
        list.AddItem({{"NAME", name}, {"AMOUNT", amount}, {"TEXT", text}, {"DAY", day}});
    }
    int Width(const QString& column) { return list.GetColumn(column)->WidthPixel(); }
};

class ListToolsTest : public OfficeTest {
protected:
    ListToolsTest() {
        InstallListTools();
        IsLVColumnConfigurationSet(true);
    }

    template <class Dialog>
    void Use(ListTool tool, const std::function<void(Dialog&)>& script, bool setable = true) {
        ledger = std::make_unique<Ledger>(setable);
        driver.Open(*ledger);
        SelectRows(ledger->list, {1});
        driver.WhenOpens<Dialog>([&](Dialog& dialog) {
            EXPECT_EQ(driver.LayoutFaults(dialog), QStringList());
            script(dialog);
            dialog.ButtonTutup();
        });
        driver.ChooseFromMenu("List", tool);
    }
    void Choose(const QString& combo, const Value& value) { driver.Find(combo).Value(value); }

    WindowDriver driver;
    std::unique_ptr<Ledger> ledger;
};

TEST_F(ListToolsTest, TheCalculationIsExactOverTheSelectedRows) {
    struct Case {
        const char* column;
        int operation;
        std::initializer_list<int> rows;
        const char *shown, *copied;
    };
    const Case cases[] = {
        {"AMOUNT", 1, {1, 2, 3}, "Count Final : 2", "2"},
        {"TEXT", 2, {1, 2, 3}, "Count All Final : 3", "3"},
        {"AMOUNT", 3, {1, 2, 4}, "Summarize Final : 9.007.199.254.740.992,71", "9007199254740992,71"},
        {"AMOUNT", 4, {1, 2, 3}, "Average Final : -0,10", "-0,10"},
        {"TEXT", 4, {1, 2, 3}, "Average Final : 1.000,1667", "1000,1667"},
        {"AMOUNT", 5, {1, 2}, "Maximum Final : -0,10", "-0,10"},
        {"TEXT", 6, {1, 3, 4}, "Minimum Final : 7", "7"},
        {"DAY", 3, {1, 2}, "Summarize Final : 0", "0"},
    };
    Use<LVColumnDo>(kLVColumnCalculation, [&](LVColumnDo& dialog) {
        EXPECT_EQ(dialog.oDCToDo.TextValue(), "Summarize :");
        EXPECT_EQ(dialog.oDCLVColumn.DisplayValues(), QStringList({"Name", "Amount", "Text", "Day"}));
        for (const Case& each : cases) {
            SelectRows(ledger->list, each.rows);
            Choose("LVColumn", each.column);
            Choose("ToDo", each.operation);
            driver.Click("ButtonOk");
            EXPECT_EQ(user.LastText(), each.shown);
            EXPECT_EQ(user.clipboard.value_or(""), each.copied);
        }
    });
}

TEST_F(ListToolsTest, SubTotalsHaveOneRowForEachKey) {
    Use<LVSubTotal>(kLVSubTotal, [&](LVSubTotal& dialog) {
        const auto totals = [&] {
            driver.Click("ButtonSubTotal");
            const ListView& list = dialog.oDCLVSubTotal;
            return Shown(list, "KOLOM") + " = " + Shown(list, "SUBTOTAL") + " in " +
                   Shown(list, "SUBTOTALITEM");
        };
        Choose("LVColumnToDo", "TEXT");
        EXPECT_EQ(totals(), "A,B = 3.000,5,7 in 2 Item(s),2 Item(s)");
        driver.TypeInto("SubString", "2");
        EXPECT_EQ(totals(), "AN,BA,BU = 3.000,5,7,0 in 2 Item(s),1 Item(s),1 Item(s)");
        Choose("LVColumn", "DAY");
        Choose("ToDo", int(ColumnOperation::Average));
        EXPECT_TRUE(dialog.oDCSubDate.IsVisible() && !dialog.oDCSubString.IsVisible());
        EXPECT_EQ(totals(), "15/03/2024,16/03/2024 = 1.000,503,75 in 2 Item(s),2 Item(s)");
    });
    EXPECT_EQ(Shown(ledger->list, "NAME"), "anna ,Budi,Ani,banna");
}

TEST_F(ListToolsTest, FindNextKeepsTheValueTakesTheNewModeAndNeverWraps) {
    Use<LVFind>(kLVFind, [&](LVFind& dialog) {
        driver.TypeInto("CariString", "AN");
        driver.Click("ButtonCari");
        driver.TypeInto("CariString", "zzz");
        driver.Click("ButtonCariNext");
        EXPECT_EQ(ledger->list.SelectedRows(), std::vector{3});
        Choose("CariStringExSet", int(kFindMid));
        driver.TypeInto("CariStringEx2", "2");
        driver.Click("ButtonCariNext");
        driver.Click("ButtonCariNext");
        EXPECT_EQ(ledger->list.SelectedRows(), std::vector{4});
        EXPECT_FALSE(dialog.oCCButtonCariNext.IsEnable());
        EXPECT_EQ(
            user.TakeTexts(),
            QStringList({"Item Found!!!", "Next Item Found!!!", "Next Item Found!!!",
                         "The item you want to find is not in the ListView !\r\nColumn: Name\r\nValue: AN"}));
    });
}

TEST_F(ListToolsTest, FindOffersTheFieldThatSuitsTheColumn) {
    Use<LVFind>(kLVFind, [&](LVFind& dialog) {
        for (const auto& [column, field, typed, row] : {std::tuple{"AMOUNT", "CariNumeric", "0.2-", 2},
                                                        {"TEXT", "CariStringRight", "2.0", 3},
                                                        {"DAY", "CariDate", "16032024", 1}}) {
            Choose("LVColumn", column);
            EXPECT_EQ(driver.LayoutFaults(dialog), QStringList());
            driver.TypeInto(field, typed);
            driver.Click("ButtonCari");
            EXPECT_EQ(ledger->list.SelectedRows(), std::vector{row}) << column;
        }
        driver.TypeInto("CariDate", "01012000");
        driver.Click("ButtonCari");
        EXPECT_EQ(driver.Focused(), "CariDate");
    });
}

TEST_F(ListToolsTest, OkAppliesTheWidthsAndStoresNothing) {
    const auto script = [&](LVColumnConfiguration& dialog) {
        EXPECT_EQ(Shown(dialog.LVColumn(), "LVCOLUMN"), "Name,Amount,Text,Day,#SECRET");
        EXPECT_FALSE(dialog.oCCButtonSimpan.IsVisible() || dialog.oCCButtonDown.IsEnable());
        driver.Type(" ");
        driver.WhenOpens<LVColumnConfigurationEx>([&](LVColumnConfigurationEx& edit) {
            EXPECT_EQ(driver.LayoutFaults(edit), QStringList());
            EXPECT_FALSE(edit.oCCPBGoPrevious.IsEnable());
            driver.Type("11");
            driver.Click("PBGoNext");
            EXPECT_EQ(edit.oDCColumnNo.Caption(), "Column no. 2");
            driver.Type("150");
            driver.Click("ButtonMasukList");
        });
        driver.Type("\b");
        driver.Click("ButtonOk");
    };
    Use<LVColumnConfiguration>(kLVColumnConfiguration, script, false);
    EXPECT_EQ(ledger->Width("NAME"), 0);
    EXPECT_EQ(ledger->Width("AMOUNT"), 150);
    EXPECT_GT(Ledger().Width("NAME"), 0);
}

TEST_F(ListToolsTest, SaveAndResetTakeEffectWhenTheWindowIsNextOpened) {
    Use<LVColumnConfiguration>(kLVColumnConfiguration, [&](LVColumnConfiguration&) {
        driver.Type(" ");
        driver.Click("ButtonDown");
        driver.Click("ButtonSimpan");
    });
    EXPECT_EQ(ledger->list.GetColumnID("NAME"), 1);
    Use<LVColumnConfiguration>(kLVColumnConfiguration, [&](LVColumnConfiguration& dialog) {
        EXPECT_EQ(ledger->list.GetColumnID("NAME"), 2);
        EXPECT_TRUE(dialog.LVColumn().IsChecked(2));
        EXPECT_TRUE(dialog.LVColumn().GetItemAttributes(5)->Disabled);
        driver.Click("ButtonReset");
        driver.Click("ButtonReset");
    });
    EXPECT_EQ(user.TakeTexts(),
              QStringList(3, "All of these setting are effected after you reopen this window !"));
    EXPECT_EQ(Ledger().list.GetColumnID("NAME"), 1);
    EXPECT_GT(Ledger().Width("NAME"), 0);
}

TEST_F(ListToolsTest, AStoreThatCannotBeWrittenIsReported) {
    sys::SettingsFile unwritable(sandbox.Write("no folder", "") + "/settings.ini");
    const Seam<sys::SettingsStore> seam(unwritable);
    Use<LVColumnConfiguration>(kLVColumnConfiguration, [&](auto&) { driver.Click("ButtonSimpan"); });
    EXPECT_EQ(user.TakeTexts(), QStringList("The column configuration could not be saved !"));
    ledger.reset();
}

} // namespace
