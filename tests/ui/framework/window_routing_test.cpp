#include <gmock/gmock.h>

#include <QComboBox>
#include <QTest>

#include "platform/gui/menu.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/ui/framework/support/sample_window.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

class HookedWindow : public SampleWindow {
public:
    void MenuCommand(int id, Control* source) override {
        SampleWindow::MenuCommand(id, source);
        if (id == kSaveCommand) {
            Save();
        }
    }
    void ButtonsClick(const QString& button, const QString& list) override {
        log << "click " + button + list;
    }
    void BtnHapusPilihan(const QString& list) override { log << "remove " + list; }
    void Event_CheckBox(Control& control) override { log << "check " + control.Name(); }
    void Event_RadioButton(Control& control) override { log << "radio " + control.Name(); }
    void Event_ComboBox(Control& control) override { log << "combo " + control.TextValue(); }
    void Event_ListBox(Control&) override { log << "list"; }

    static constexpr int kSaveCommand = 10001;
};

class Routing : public testing::Test {
protected:
    WindowDriver driver;
    HookedWindow window;
};

TEST_F(Routing, ACommandRunsOnceAndNotInsideItself) {
    driver.Open(window);
    window.onSave = [&] { window.save.RunCommand(); };
    driver.Click("Save");
    EXPECT_EQ(std::exchange(window.log, {}), (QStringList{"Save", "click Save"}));

    window.Accelerator.AddAccelerator(Qt::Key_F10, HookedWindow::kSaveCommand);
    window.onSave = [&] { driver.Press(Qt::Key_F10); };
    driver.Press(Qt::Key_F10);
    driver.Press(Qt::Key_F10);
    EXPECT_EQ(std::exchange(window.log, {}), (QStringList{"Save", "Save"}));

    window.save.Hide();
    window.save.click();
    EXPECT_EQ(window.log, QStringList());
}

TEST_F(Routing, EachKindOfControlReachesItsOwnHooks) {
    auto& combo = window.Add<ControlOf<QComboBox>>({"Combo", {100, 4, 90, 12}});
    combo.addItems({"one", "two"});
    driver.Open(window);
    driver.Click("Check");
    driver.TypeInto("Combo", "t");
    EXPECT_EQ(window.log, (QStringList{"check Check", "radio Check", "combo two"}));
}

TEST_F(Routing, MenuCommandsGoBackToTheirControlOrToTheWindow) {
    window.second.ContextMenu(std::make_unique<gui::Menu>(
        std::vector<gui::MenuItem>{{8001, "Tool"}, {8015, "Other"}, {kRemoveSelection, "Remove"}}));
    window.symContextList = "/List";
    driver.Open(window);
    driver.Click("Second", Qt::RightButton);
    driver.Press(Qt::Key_Down);
    driver.Press(Qt::Key_Return);
    driver.ChooseFromMenu("Second", 8015);
    driver.ChooseFromMenu("Second", kRemoveSelection);
    EXPECT_THAT(window.second.menuEvents, testing::ElementsAre(8001));
    EXPECT_EQ(window.log,
              (QStringList{"click ButtonHapusPilihan/List", "click BtnHapusPilihan/List", "remove /List"}));
}

TEST_F(Routing, WordsAreCompletedOnlyWhileTheWindowIsInUse) {
    window.first.Value("a");
    driver.Open(window);
    driver.Type("b");
    window.EditChangeEvent = false;
    driver.Type("c");
    window.EditChangeEvent = true;
    window.EndDialog();
    window.first.Value("d");
    EXPECT_EQ(window.first.completions, 1);
}

TEST_F(Routing, AnEmptyRequiredFieldGivesOneBoxAndKeepsTheFocus) {
    window.first.required = window.second.required = true;
    driver.Open(window);
    // As a real box does, this one takes the focus from the window.
    driver.User().onBox = [&](const Box&) {
        SampleWindow box(&window);
        driver.Open(box);
        box.EndDialog();
    };
    const std::function<void()> ways_out[] = {[&] { driver.Type(" \n"); }, [&] { driver.Click("Save"); }};
    for (const auto& leave : ways_out) {
        leave();
        EXPECT_EQ(driver.User().TakeTexts(), QStringList{"This field cannot be empty !"});
        EXPECT_EQ(driver.Focused(), "First");
    }
    EXPECT_EQ(window.log, QStringList());

    driver.Type("a\n");
    EXPECT_EQ(driver.Focused(), "Second");
    SampleWindow other(nullptr, gui::kModeless);
    driver.Open(other);
    window.EndDialog();
    driver.Settle();
    EXPECT_EQ(driver.User().TakeTexts(), QStringList());
}

TEST_F(Routing, TheMouseLeavesOneControlBeforeItEntersTheNext) {
    struct Hot : ControlOf<QLabel> {
        Hot(QWidget* parent, QStringList& log) : ControlOf(parent), log(log) {}
        void MouseEnter() override { log << "+" + Name(); }
        void MouseExit() override { log << "-" + Name(); }
        QStringList& log;
    };
    auto& left = window.AddWith<Hot>({"A", {100, 60, 40, 12}}, window.log);
    auto& right = window.AddWith<Hot>({"B", {140, 60, 40, 12}}, window.log);
    driver.Open(window);
    for (const QPoint at : {QPoint(1, 1), left.geometry().center(), right.geometry().center()}) {
        QTest::mouseMove(window.windowHandle(), at);
    }
    SampleWindow other;
    driver.Open(other);
    EXPECT_EQ(window.log.join(""), "+A-A+B-B");
}

TEST_F(Routing, StateDecidesAControlsValueAndPlacesCanBeSwapped) {
    window.check.Value(true);
    window.check.Hide();
    EXPECT_EQ(window.check.ValueOnState(), Value(true));
    EXPECT_EQ(window.check.ValueOnStateEx(), Value(false));
    window.check.Disable();
    EXPECT_EQ(VOGetValueE(window.check, 3), Value(3));

    const QPoint place = window.first.pos();
    window.first.ChangePosition(window.second);
    driver.Open(window);
    EXPECT_EQ(window.second.pos(), place);
    driver.TypeInto("Second", "\n");
    EXPECT_EQ(driver.Focused(), "First");
}

} // namespace
