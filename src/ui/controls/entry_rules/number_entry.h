#pragma once

#include "platform/runtime/decimal.h"

/// The digit positions of a number's picture: "999,999.9999" has 6 and 4.
struct NumberShape {
    explicit NumberShape(QStringView picture);

    int integers = 0, decimals = 0;
};

/// Keys a number as a pocket calculator does: digits push in from the right, the point turns to the
/// decimals, and those fill place by place. Each key takes the number on display and returns the next.
class NumberEntry {
public:
    /// The next digit or point starts a new number, and Backspace clears the old one.
    bool firstTime = false;

    void Restart();
    void EndDecimals();

    /// A full integer part drops its leftmost digit; the last decimal is overwritten.
    Decimal Digit(const Decimal& shown, int digit, NumberShape shape, bool minus);
    Decimal Point(const Decimal& shown);
    Decimal Backspace(const Decimal& shown, NumberShape shape);

private:
    bool in_decimals_ = false;
    int decimal_position_ = 0; ///< the place written last; 0 for none
};
