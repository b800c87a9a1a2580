#include "ui/controls/tab_control.h"

#include "tests/ui/controls/support/choices_test.h"
#include "tests/ui/framework/support/sample_window.h"

namespace {

struct Tabs : ChoicesTest {
    TabControl& tabs = window.Add<TabControl>({"Tabs", {0, 0, 200, 160}});
    SampleWindow currencies{&window, gui::kChild}, rates{&window, gui::kChild};

    Tabs() {
        tabs.AppendTab("Currencies", "Currency", currencies);
        tabs.AppendTab("Rates", "Rate", rates);
        driver.Open(window);
    }
};

TEST_F(Tabs, OnlyTheSelectedPageShowsAndSteppingDoesNotWrap) {
    tabs.GoToPrevTab();
    EXPECT_TRUE(currencies.isVisible() && !rates.isVisible());
    tabs.GoToNextTab();
    tabs.GoToNextTab();
    tabs.SelectTab("Nothing");
    EXPECT_EQ(tabs.SelectedTab(), "Rates");
    EXPECT_TRUE(rates.isVisible() && !currencies.isVisible());

    driver.TypeInto("First", "a\nb");
    EXPECT_EQ(rates.second.text(), "b");
    EXPECT_EQ(rates.RegistryKey(), "WINCHOICES\\WINSAMPLE");
}

TEST_F(Tabs, PagesAreKnownByName) {
    EXPECT_EQ(tabs.SetTabSymbol("RATES", "Kurs"), 2);
    EXPECT_EQ(tabs.SetTabSymbol("Rates", "Other"), 0);
    EXPECT_FALSE(tabs.SetTabCaption("Rates", "Other"));
    EXPECT_TRUE(tabs.SetTabCaption("Kurs", "&Kurs"));
    EXPECT_EQ(tabs.GetTabCaption("Kurs"), "&Kurs");
    EXPECT_EQ(tabs.tabToolTip(1), "Kurs");
    EXPECT_EQ(tabs.TabPages().at(1).page, &rates);

    tabs.SetTabSize(90, 30);
    EXPECT_EQ(tabs.tabBar()->tabRect(1).size(), QSize(90, 30));
}

} // namespace
