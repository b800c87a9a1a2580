#include "ui/dialogs/calculator.h"

#include <stdexcept>

#include "foundation/numbers.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace {

constexpr char16_t kWholePicture[] = u"999,999,999,999,999,999";
constexpr Decimal kBeyondDisplay = 1'000'000'000'000'000'000;
constexpr char kTooLong[] = "***,***,***,***,***,*** ";
/// More than are shown, so that dividing by one rate and multiplying by another loses no cents.
constexpr int kWorkingDecimals = 14;

/// "-1234.50" as "-1.234,50 ". Going by the text keeps a bare point, and the sign of -0.5.
QString Displayed(QString number) {
    const QString sign = number.startsWith(u'-') ? "-" : "";
    number.remove(u'-');
    const auto whole = Decimal::Parse(u'0' + number.section(u'.', 0, 0));
    if (!whole) {
        return kTooLong;
    }
    const QString fraction = number.contains(u'.') ? VODecimalSepChr() + number.section(u'.', 1) : QString();
    return sign + LTrim(Transform(*whole, kWholePicture)) + fraction + u' ';
}

Decimal NumberOf(const QString& entry) {
    if (const auto number = Decimal::Parse(u'0' + (entry.endsWith(u'.') ? entry.chopped(1) : entry))) {
        return *number;
    }
    throw std::overflow_error("The entry has too many digits");
}

} // namespace

void Calculator::KeyType(const QString& key) {
    if (key == "BS") {
        entry_.chop(1);
    } else if (key == "CE") {
        entry_.clear();
    } else if (key == "C") {
        *this = {};
    } else if (key != "." || !entry_.contains(u'.')) {
        entry_ += key;
    }
    display_ = Displayed(entry_);
}

void Calculator::Calculate(QChar operation) {
    try {
        if (!entry_.isEmpty()) {
            Apply(NumberOf(entry_));
        }
    } catch (const std::domain_error&) {
        return Fail("### DIVIDE ERROR ###");
    } catch (const std::overflow_error&) {
        return Fail(kTooLong);
    }
    entry_.clear();
    if (std::exchange(pending_, operation) != u'=') {
        display_ = Displayed(Result().ToString());
    }
}

void Calculator::Apply(const Decimal& operand) {
    switch (pending_.unicode()) {
        case u'+': result_ += operand; break;
        case u'-': result_ -= operand; break;
        case u'*': result_ = VORoundDec(result_ * operand, kWorkingDecimals); break;
        case u'/':
            result_ = Decimal::Divide(result_, operand, kWorkingDecimals).Trimmed();
            divided_ = true;
            break;
        default: result_ = operand; divided_ = false;
    }
    if (Result().Abs() >= kBeyondDisplay) {
        throw std::overflow_error("The result has too many digits");
    }
    HistoryAdd(pending_, pending_ == u'=' ? entry_ : NTrim(operand));
}

Decimal Calculator::Result() const {
    return divided_ ? VORoundDec(result_, kQuotientDecimals).Trimmed() : result_;
}

void Calculator::HistoryAdd(QChar operation, const QString& number) {
    const bool first = operation == u'=' || history_.isEmpty();
    history_ = first ? number : history_ + u' ' + operation + u' ' + number;
}

void Calculator::Fail(const QString& display) {
    KeyType("C");
    display_ = display;
}
