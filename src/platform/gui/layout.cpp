#include "platform/gui/layout.h"

namespace gui {
namespace {

constexpr int kLetterWidth = 6, kLetterHeight = 13;
constexpr int kUnitsAcross = 4, kUnitsDown = 8;

int Scale(int value, int numerator, int denominator) {
    return denominator > 0 ? qRound(double(value) * numerator / denominator) : value;
}

QRect Between(int left, int top, int right, int bottom) {
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

} // namespace

QRect ToPixels(const Place& place) {
    const auto across = [](int units) { return Scale(units, kLetterWidth, kUnitsAcross); };
    const auto down = [](int units) { return Scale(units, kLetterHeight, kUnitsDown); };
    return Between(across(place.x), down(place.y), across(place.x + place.width),
                   down(place.y + place.height));
}

QRect Follow(const QRect& rectangle, Resize rule, QSize designed, QSize actual) {
    const QSize growth = actual - designed;
    int left = rectangle.x(), right = left + rectangle.width();
    int top = rectangle.y(), bottom = top + rectangle.height();

    if (rule & kRight) {
        left += growth.width();
    }
    if (rule & (kRight | kWidth)) {
        right += growth.width();
    }
    if (rule & kScaled) {
        left = Scale(left, actual.width(), designed.width());
    }
    if (rule & (kScaled | kScaledWidth)) {
        right = Scale(right, actual.width(), designed.width());
    }
    if (rule & kBottom) {
        top += growth.height();
    }
    if (rule & (kBottom | kHeight)) {
        bottom += growth.height();
    }
    return Between(left, top, right, bottom);
}

} // namespace gui
