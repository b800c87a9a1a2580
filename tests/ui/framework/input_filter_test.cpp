#include "ui/framework/input_filter.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "foundation/globals.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/ui/framework/support/sample_window.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/framework/menus.h"

namespace {

constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr gui::Place kSpare{100, 4, 90, 60};

class Keys : public testing::Test {
protected:
    QString FocusAfter(Control& start, Qt::Key key) {
        start.SetFocus();
        driver.Press(key);
        return driver.Focused();
    }

    Sandbox sandbox;
    WindowDriver driver;
    SampleWindow window;
};

TEST_F(Keys, EnterUpAndDownMoveLikeTabAndWrap) {
    driver.Open(window);
    EXPECT_EQ(driver.Focused(), "First");
    EXPECT_EQ(FocusAfter(window.first, Qt::Key_Return), "Second");
    EXPECT_EQ(FocusAfter(window.second, Qt::Key_Enter), "Check");
    EXPECT_EQ(FocusAfter(window.check, Qt::Key_Down), "Save");
    EXPECT_EQ(FocusAfter(window.leave, Qt::Key_Down), "First");
    EXPECT_EQ(FocusAfter(window.first, Qt::Key_Up), "Leave");
    EXPECT_EQ(window.log, QStringList());

    EXPECT_EQ(FocusAfter(window.save, Qt::Key_Return), "Save");
    EXPECT_EQ(window.log, QStringList{"Save"});
}

TEST_F(Keys, ControlsAndWindowsKeepTheKeysTheyNeed) {
    auto& memo = window.Add<ControlOf<QPlainTextEdit>>({"Memo", kSpare});
    auto& list = window.Add<ControlOf<QListWidget>>({"List", kSpare});
    auto& table = window.Add<ControlOf<QTableWidget>>({"Table", kSpare});
    driver.Open(window);

    EXPECT_EQ(FocusAfter(memo, Qt::Key_Return), "Memo");
    EXPECT_EQ(memo.TextValue(), "\n");
    EXPECT_EQ(FocusAfter(memo, Qt::Key_Up), "Memo");
    EXPECT_EQ(FocusAfter(list, Qt::Key_Down), "List");
    EXPECT_EQ(FocusAfter(list, Qt::Key_Return), "Table");
    EXPECT_EQ(FocusAfter(table, Qt::Key_Up), "List");
    table.setRowCount(1);
    EXPECT_EQ(FocusAfter(table, Qt::Key_Up), "Table");

    window.first.keepsCursor = true;
    EXPECT_EQ(FocusAfter(window.first, Qt::Key_Down), "First");
    window.TrapEnterKey = window.TrapCursorKey = false;
    EXPECT_EQ(FocusAfter(window.second, Qt::Key_Return), "Second");
    EXPECT_EQ(FocusAfter(window.second, Qt::Key_Up), "Second");
}

TEST_F(Keys, AComboBoxTakesTheArrowsOnlyWhileItsListIsOpen) {
    auto& combo = window.Add<ControlOf<QComboBox>>({"Combo", {100, 4, 90, 12}});
    combo.addItems({"one", "two"});
    driver.Open(window);
    EXPECT_EQ(FocusAfter(combo, Qt::Key_Down), "First");
    EXPECT_EQ(combo.currentText(), "one");

    FocusAfter(combo, Qt::Key_F4);
    driver.Press(Qt::Key_Escape);
    ASSERT_FALSE(window.IsClosed());

    FocusAfter(combo, Qt::Key_F4);
    driver.Press(Qt::Key_Down);
    driver.Press(Qt::Key_Return);
    EXPECT_EQ(combo.currentText(), "two");
    EXPECT_EQ(driver.Focused(), "First");
}

TEST_F(Keys, TheWindowSeesEachKeyOnceAndMayUseItUp) {
    int seen = 0;
    window.onKey = [&](const QKeyEvent& key) { return ++seen && key.text() == "x"; };
    driver.Open(window);
    driver.Type("axb");
    driver.Press(Qt::Key_F9); // the field ignores it, so Qt offers it to the parents too
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(window.first.text(), "ab");
}

TEST_F(Keys, EnterSelectsBeforeTheWindowIsAsked) {
    window.first.Command([&] { window.log << "select"; });
    window.onKey = [](const QKeyEvent&) { return ADD_FAILURE(), false; };
    driver.Open(window);
    EXPECT_EQ(FocusAfter(window.first, Qt::Key_Return), "First");
    EXPECT_EQ(window.log, QStringList{"select"});
}

TEST_F(Keys, OnlyCtrlF4RefillsAllFields) {
    driver.Open(window);
    driver.Press(Qt::Key_F4);
    driver.Press(Qt::Key_F4, kCtrlShift);
    EXPECT_EQ(window.second.text(), "");
    driver.Press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(window.first.text() + window.second.text(), "lastlast");
}

TEST_F(Keys, EscapeClosesOnReleaseWhereItIsAllowed) {
    driver.Open(window);
    window.lAllowedEscExit = false;
    driver.Press(Qt::Key_Escape);
    window.lAllowedEscExit = true;
    window.first.keepsEscape = true;
    driver.KeyDown(Qt::Key_Escape);
    window.first.keepsEscape = false; // as a cell editor that has gone by the release
    driver.KeyUp(Qt::Key_Escape);

    driver.KeyDown(Qt::Key_Escape);
    EXPECT_FALSE(window.DialogEnded());
    driver.KeyUp(Qt::Key_Escape);
    EXPECT_TRUE(window.IsClosed());

    SampleWindow plain(nullptr, gui::kCaption);
    driver.Open(plain);
    driver.Press(Qt::Key_Escape);
    EXPECT_FALSE(plain.IsClosed());
}

TEST_F(Keys, EscapeFromABoxLeavesItsOwnerOpen) {
    driver.Open(window);
    QMessageBox box(QMessageBox::Critical, "Error", "text", QMessageBox::Ok, &window);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    driver.KeyDown(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    driver.KeyUp(Qt::Key_Escape);
    EXPECT_FALSE(window.IsClosed());
}

TEST_F(Keys, TheLoginLockRefusesOtherWindowsButNotItsOwnBoxesAndMenus) {
    QString hint;
    MainInfoHolderSet([&](const QString& text) { hint = text; });
    SampleWindow login(nullptr, gui::kModeless);
    window.Modal(false);
    InputFilter::Instance().loginWindow = &login;
    driver.Open(login);
    driver.Open(window);

    driver.Type("a");
    driver.Click("Save");
    EXPECT_EQ(window.first.text(), "");
    EXPECT_EQ(window.log, QStringList());
    EXPECT_EQ(hint, "Press key \"CTRL + ALT + HOME\" to enter User-Password...");

    driver.Press(Qt::Key_Home, Qt::ControlModifier | Qt::AltModifier);
    driver.Type("b");
    EXPECT_EQ(login.first.text(), "b");

    for (QWidget* owner : std::initializer_list<QWidget*>{&login, nullptr}) {
        QMessageBox box(QMessageBox::Critical, "Error", "Wrong Password !", QMessageBox::Ok, owner);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        driver.Press(Qt::Key_Return);
        EXPECT_FALSE(box.isVisible());
    }

    driver.Open(login);
    login.check.ContextMenu(std::make_unique<LVMenu1>());
    emit login.check.customContextMenuRequested({});
    ASSERT_TRUE(login.check.ContextMenu()->isVisible());
    driver.Press(Qt::Key_Escape);
    EXPECT_FALSE(login.check.ContextMenu()->isVisible());
    EXPECT_FALSE(login.IsClosed());

    login.EndDialog();
    driver.Open(window);
    driver.TypeInto("First", "c");
    EXPECT_EQ(window.first.text(), "c");
}

TEST_F(Keys, GlobalKeysComeBeforeTheWindow) {
    int shown = 0;
    InputFilter::Instance().showWorkAreas = [&] {
        if (++shown == 1) {
            driver.Press(Qt::Key_F12, kCtrlShift);
        }
    };
    window.onKey = [](const QKeyEvent&) { return true; };
    driver.Open(window);
    driver.Press(Qt::Key_F12, Qt::ControlModifier);
    driver.Press(Qt::Key_F12, kCtrlShift);
    InputFilter::Instance().showWorkAreas = nullptr;
    EXPECT_EQ(shown, 1);

    driver.User().Choose(sandbox.Path("shot.jpg"));
    driver.Press(Qt::Key_Home, kCtrlShift);
    EXPECT_EQ(QImage(sandbox.Path("shot.jpg")).size(), window.size());
}

TEST_F(Keys, TheBeforeDispatchWindowSeesInputOfEveryWindowFirst) {
    struct Watcher : SampleWindow {
        bool ExecBeforeDispatch(const QEvent& event) override {
            seen.insert(event.type());
            return event.type() == QEvent::KeyPress;
        }
        QSet<int> seen;
    } watcher;
    driver.Open(window);
    InputFilter::Instance().beforeDispatchWindow = &watcher;
    QTest::mouseMove(window.windowHandle(), {200, 100});
    driver.Click("Second");
    driver.Type("a");
    EXPECT_TRUE(watcher.seen.contains({QEvent::MouseMove, QEvent::MouseButtonPress}));
    EXPECT_EQ(window.second.text(), "");
}

TEST_F(Keys, F1FallsBackToTheGeneralTopicOfTheOwnersHelp) {
    QStringList topics;
    window.HelpDisplay([&](const QString& topic) { return topics << topic, topic != "missing"; });
    SampleWindow inner(&window);
    driver.Open(inner);
    for (const char* context : {"", "rates", "missing"}) {
        inner.HelpContext = context;
        driver.Press(Qt::Key_F1);
    }
    EXPECT_EQ(topics, (QStringList{"888", "rates", "missing", "888"}));
}

} // namespace
