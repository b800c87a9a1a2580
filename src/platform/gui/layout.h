#pragma once

#include <QRect>

namespace gui {

/// A rectangle in dialog units, counted from the top left corner of a form.
struct Place {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A dialog unit is a quarter of the width and an eighth of the height of a 6 by 13 pixel letter.
/// Places that touch in units also touch in pixels.
QRect ToPixels(const Place& place);

/// How a control follows the size of its form. One rule for each direction may be combined.
enum Resize : unsigned {
    kFixed = 0,
    kRight = 1,       ///< keeps its distance to the right edge
    kWidth = 2,       ///< grows as much as the form does
    kScaledWidth = 4, ///< the right edge follows in proportion
    kScaled = 8,      ///< both edges follow in proportion, so neighbours stay side by side
    kBottom = 16,     ///< keeps its distance to the bottom edge
    kHeight = 32,     ///< grows as much as the form does
    kFill = kWidth | kHeight,
};

constexpr Resize operator|(Resize a, Resize b) {
    return static_cast<Resize>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Where a rectangle laid out on a form of size `designed` lies on one of size `actual`.
QRect Follow(const QRect& rectangle, Resize rule, QSize designed, QSize actual);

} // namespace gui
