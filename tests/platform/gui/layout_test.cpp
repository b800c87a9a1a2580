#include "platform/gui/layout.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

TEST(Layout, EachRuleMovesOnlyItsEdges) {
    const std::pair<Resize, QRect> cases[] = {
        {kFixed, {10, 20, 30, 40}},  {kRight | kBottom, {110, 70, 30, 40}}, {kFill, {10, 20, 130, 90}},
        {kScaled, {20, 20, 60, 40}}, {kScaledWidth, {10, 20, 70, 40}},
    };
    for (const auto& [rule, expected] : cases) {
        EXPECT_EQ(Follow({10, 20, 30, 40}, rule, {100, 100}, {200, 150}), expected) << rule;
    }
}

TEST(Layout, NeighboursTouchAtEveryWidth) {
    const QSize designed = ToPixels({0, 0, 679, 452}).size();
    for (int width = 800; width < 900; ++width) {
        const QRect left = Follow(ToPixels({2, 194, 131, 25}), kScaledWidth, designed, {width, 600});
        const QRect middle = Follow(ToPixels({133, 194, 413, 25}), kScaled, designed, {width, 600});
        const QRect right = Follow(ToPixels({546, 194, 131, 25}), kScaled, designed, {width, 600});
        EXPECT_EQ(left.right() + 1, middle.left());
        EXPECT_EQ(middle.right() + 1, right.left());
    }
}

} // namespace
} // namespace gui
