#include "ui/controls/entry_rules/number_entry.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/text.h"

namespace {

/// A number as the digits on either side of its point.
struct Digits {
    Digits(const Decimal& number, NumberShape shape) : negative(number.IsNegative()) {
        const QString text = number.Abs().ToString();
        whole = text.section(u'.', 0, 0);
        fraction = PadR(text.section(u'.', 1), shape.decimals, u'0');
    }

    void SetDecimal(int position, QChar digit) {
        if (position >= 1 && position <= fraction.size()) {
            fraction[position - 1] = digit;
        }
    }

    Decimal Number() const {
        const QString text = u'0' + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
        const Decimal size = Decimal::Parse(text).value_or(0);
        return negative ? -size : size;
    }

    QString whole, fraction;
    bool negative;
};

} // namespace

NumberShape::NumberShape(QStringView picture) {
    const qsizetype point = picture.indexOf(u'.');
    integers = static_cast<int>(picture.left(point).count(u'9'));
    decimals = static_cast<int>(picture.count(u'9')) - integers;
}

void NumberEntry::Restart() {
    firstTime = true;
    EndDecimals();
}

void NumberEntry::EndDecimals() {
    in_decimals_ = false;
    decimal_position_ = 0;
}

Decimal NumberEntry::Digit(const Decimal& shown, int digit, NumberShape shape, bool minus) {
    Digits digits(std::exchange(firstTime, false) ? 0 : shown, shape);
    digits.negative |= minus;
    const QChar typed(u'0' + digit);
    if (in_decimals_ && shape.decimals > 0) {
        decimal_position_ = std::min(decimal_position_ + 1, shape.decimals);
        digits.SetDecimal(decimal_position_, typed);
    } else {
        digits.whole += typed;
    }
    // The minus sign takes a digit's place.
    digits.whole = digits.whole.right(std::max(shape.integers - digits.negative, 0));
    return digits.Number();
}

Decimal NumberEntry::Point(const Decimal& shown) {
    in_decimals_ = true;
    decimal_position_ = 0;
    return std::exchange(firstTime, false) ? 0 : shown;
}

Decimal NumberEntry::Backspace(const Decimal& shown, NumberShape shape) {
    if (std::exchange(firstTime, false)) {
        return 0;
    }
    Digits digits(shown, shape);
    if (!in_decimals_ || shape.decimals == 0) {
        digits.whole.chop(1);
    } else if (decimal_position_ > 0) {
        digits.SetDecimal(decimal_position_--, u'0');
    } else {
        in_decimals_ = false;
    }
    return digits.Number();
}
