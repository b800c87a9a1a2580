#include "ui/framework/placement.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QScreen>
#include <QTest>

#include "platform/gui/form.h"

namespace {

TEST(Placement, ACornerHoldsTheWholeWindow) {
    QWidget window;
    window.resize(200, 100);
    const QRect desktop = window.screen()->availableGeometry();
    MoveToLeftBottom(window);
    EXPECT_EQ(window.frameGeometry().bottomLeft(), desktop.bottomLeft());
    MoveToRightBottom(window);
    EXPECT_EQ(window.frameGeometry().bottomRight(), desktop.bottomRight());
    MoveToRightTop(window);
    EXPECT_EQ(window.frameGeometry().topRight(), desktop.topRight());
}

TEST(Placement, AWindowLargerThanItsOwnerOverhangsItEvenly) {
    QWidget owner, window(&owner, Qt::Window);
    owner.setGeometry(300, 200, 100, 100);
    window.resize(201, 140);
    MoveToCenter(window);
    EXPECT_EQ(window.pos(), QPoint(250, 180));
}

TEST(Placement, AnAnimationEndsWithTheWindowWhereItWas) {
    gui::Form form(nullptr, 100, 50, gui::kBare);
    form.move(300, 200);
    const auto at_rest = [&] { return !form.findChild<QAbstractAnimation*>(); };

    ShowAnimate(form, 20, Animation::Blend);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.windowOpacity() == 1 && at_rest(); }));
    EXPECT_TRUE(form.isVisible());

    EXPECT_TRUE(Animate(form, 20, Animation::SlideUp, true));
    EXPECT_FALSE(Animate(form, 20, Animation::SlideDown));
    ASSERT_TRUE(QTest::qWaitFor(at_rest));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.pos(), QPoint(300, 200));
}

} // namespace
