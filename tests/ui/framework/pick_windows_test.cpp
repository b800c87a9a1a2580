#include "ui/framework/pick_windows.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "tests/platform/runtime/support/printers.h"
#include "tests/ui/framework/support/sample_window.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

const WindowSpec kPopUp{"WinPopUp", 120, 64};

class DropDownField : public SampleField, public ChoiceOwner {
public:
    using SampleField::SampleField;

    void Choice(BComboEditChoice* window) override { choice = window; }
    void ChoiceClosed(bool accepted) override {
        answers << (accepted ? "accepted" : "cancelled");
        choice->EndDialog();
    }

    BComboEditChoice* choice = nullptr;
    QStringList answers;
};

class PickWindows : public testing::Test {
protected:
    void SetUp() override { driver.Open(window); }

    WindowDriver driver;
    SampleWindow window;
    DropDownField& field = window.Add<DropDownField>({"Field", {100, 4, 40, 12}});
};

TEST_F(PickWindows, OpenUnderTheirControlAndStayInTheWorkArea) {
    const QRect area = window.screen()->availableGeometry();
    const auto put_field_at = [&](QPoint at) {
        window.move(window.pos() + at - field.mapToGlobal(QPoint()));
        driver.Settle();
        return QRect(field.mapToGlobal(QPoint()), field.size());
    };
    QRect control = put_field_at({area.width() * 6 / 10 - 1, 100});
    EXPECT_EQ(BComboEditChoice(&field, kPopUp).pos(), control.bottomLeft() + QPoint(0, 1));
    EXPECT_EQ(DialogWindowPilih(&field, kPopUp).geometry().right(), control.right());
    EXPECT_EQ(BComboEditChoice(&field, {"WinWide", area.width() / 3, 64}).geometry().right(), area.right());

    control = put_field_at({area.width() * 6 / 10, area.bottom() - 40});
    EXPECT_EQ(BComboEditChoice(&field, kPopUp).geometry().bottomRight(), control.topRight() - QPoint(0, 1));

    control = put_field_at({10, 100});
    EXPECT_EQ(DialogWindowPilih(&field, kPopUp).x(), control.x());
}

TEST_F(PickWindows, AChoiceWindowTellsItsFieldOnceAndLeavesTheDialogOpen) {
    const std::function<void()> endings[] = {
        [&] { driver.Press(Qt::Key_Escape); },
        [&] { window.activateWindow(); },
        [&] { field.choice->DoClose(true); },
    };
    for (const auto& end : endings) {
        BComboEditChoice choice(&field, kPopUp);
        driver.Open(choice);
        end();
        EXPECT_TRUE(QTest::qWaitFor([&] { return choice.IsClosed(); }));
        driver.Settle();
    }
    EXPECT_EQ(field.answers, (QStringList{"cancelled", "cancelled", "accepted"}));
    EXPECT_FALSE(window.IsClosed());
}

TEST_F(PickWindows, ASearchListLeavesTheFocusWithItsField) {
    field.SetFocus();
    BComboEditChoice list(&field, kPopUp);
    list.lWinCari = true;
    driver.Open(list);
    list.DoClose(true);
    driver.Type("a");
    EXPECT_EQ(field.text(), "a");
    EXPECT_TRUE(list.isVisible());
}

TEST_F(PickWindows, EnterAcceptsAPlainPopUpAndReturnsToItsControl) {
    DialogWindowPilih pop_up(&field, kPopUp);
    EXPECT_EQ(pop_up.OwnerControl(), &field);
    EXPECT_EQ(pop_up.OwnerWindow(), &window);
    driver.Open(pop_up);
    driver.Press(Qt::Key_Return);
    EXPECT_EQ(pop_up.Result(), 1);
    EXPECT_EQ(driver.Focused(), "Field");
}

} // namespace
