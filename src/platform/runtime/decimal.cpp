#include "platform/runtime/decimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Units = Decimal::Units;

constexpr int kMaxDigits = 38;

constexpr auto kPowersOfTen = [] {
    std::array<Units, kMaxDigits + 1> powers{1};
    for (int i = 1; i <= kMaxDigits; ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

[[noreturn]] void Overflow() {
    throw std::overflow_error("Numeric overflow");
}

bool Fits(Units units) {
    return units < kPowersOfTen[kMaxDigits] && units > -kPowersOfTen[kMaxDigits];
}

Units Sum(Units a, Units b) {
    Units sum;
    if (__builtin_add_overflow(a, b, &sum) || !Fits(sum))
        Overflow();
    return sum;
}

Units Product(Units a, Units b) {
    Units product;
    if (__builtin_mul_overflow(a, b, &product) || !Fits(product))
        Overflow();
    return product;
}

bool CanAppendZeros(Units units, int count) {
    const Units limit = kPowersOfTen[std::max(kMaxDigits - count, 0)];
    return units < limit && units > -limit;
}

Units AppendZeros(Units units, int count) {
    if (count == 0 || units == 0)
        return units;
    if (!CanAppendZeros(units, count))
        Overflow();
    return units * kPowersOfTen[count];
}

Units DropDigits(Units units, int count) {
    return count > kMaxDigits ? 0 : units / kPowersOfTen[count];
}

/// Negative `decimals` stand for tens, hundreds and so on.
Decimal AtScale(Units units, int decimals) {
    return decimals < 0 ? Decimal::FromUnits(AppendZeros(units, -decimals), 0)
                        : Decimal::FromUnits(units, decimals);
}

template <class Whole>
Whole WholePart(const Decimal& number) {
    const Units whole = number.Truncated().Unscaled();
    if (whole < std::numeric_limits<Whole>::min() || whole > std::numeric_limits<Whole>::max())
        Overflow();
    return static_cast<Whole>(whole);
}

/// Digits with at most one point among them. `Whole` must hold as many as there are, up to kMaxDigits.
template <class Whole>
std::optional<Decimal> ParseDigits(std::string_view text, bool negative) {
    Whole units = 0;
    size_t point = text.npos;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9' && units < kPowersOfTen[kMaxDigits - 1])
            units = units * 10 + (text[at] - '0');
        else if (text[at] == '.' && point == text.npos)
            point = at;
        else
            return {};
    }
    if (text.empty() || text == ".")
        return {};
    const int decimals = point == text.npos ? 0 : static_cast<int>(text.size() - point - 1);
    return Decimal::FromUnits(negative ? -units : units, decimals);
}

} // namespace

std::optional<Decimal> Decimal::Parse(QStringView text) {
    const QByteArray bytes = text.toLatin1();
    return Parse(std::string_view(bytes.constData(), bytes.size()));
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == text.npos)
        return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+')
        text.remove_prefix(1);

    // Every number read from a table comes by here, and the processor's own word holds nearly all of them.
    const bool is_short = text.size() <= std::numeric_limits<qint64>::digits10;
    return is_short ? ParseDigits<qint64>(text, negative) : ParseDigits<Units>(text, negative);
}

Decimal Decimal::Divide(const Decimal& dividend, const Decimal& divisor, int decimals) {
    if (divisor.IsZero())
        throw std::domain_error("Division by zero");

    // Long division, so that only the quotient has to fit, up to the digit that decides the rounding.
    Units quotient = dividend.units_ / divisor.units_;
    Units remainder = dividend.units_ % divisor.units_;
    int scale = dividend.decimals_ - divisor.decimals_;
    for (; scale <= std::max(decimals, 0); ++scale) {
        remainder = Product(remainder, 10);
        quotient = Sum(Product(quotient, 10), remainder / divisor.units_);
        remainder %= divisor.units_;
    }
    return FromUnits(quotient, scale).Rounded(decimals);
}

Decimal Decimal::Rounded(int decimals) const {
    if (decimals >= decimals_)
        return Truncated(decimals);
    const Units with_next_digit = DropDigits(units_, decimals_ - decimals - 1);
    return AtScale((with_next_digit + (IsNegative() ? -5 : 5)) / 10, decimals);
}

Decimal Decimal::Truncated(int decimals) const {
    if (decimals >= decimals_)
        return FromUnits(AppendZeros(units_, decimals - decimals_), decimals);
    return AtScale(DropDigits(units_, decimals_ - decimals), decimals);
}

Decimal Decimal::Trimmed() const {
    Decimal trimmed = *this;
    while (trimmed.decimals_ > 0 && trimmed.units_ % 10 == 0) {
        trimmed.units_ /= 10;
        --trimmed.decimals_;
    }
    return trimmed;
}

qint64 Decimal::ToInt64() const {
    return WholePart<qint64>(*this);
}

int Decimal::ToInt() const {
    return WholePart<int>(*this);
}

double Decimal::ToDouble() const {
    // Trimmed first, so that equal numbers give the same bits whatever their count of decimals.
    const Decimal trimmed = Trimmed();
    const auto units = static_cast<double>(trimmed.units_);
    return trimmed.decimals_ == 0 ? units : units / std::pow(10.0, trimmed.decimals_);
}

QString Decimal::ToString() const {
    std::string text;
    Units rest = Abs().units_;
    for (int written = 0; rest != 0 || written <= decimals_; ++written) {
        if (written == decimals_ && written > 0)
            text += '.';
        text += static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (IsNegative())
        text += '-';
    std::ranges::reverse(text);
    return QString::fromLatin1(text.data(), std::ssize(text));
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int decimals = std::max(a.decimals_, b.decimals_);
    return Decimal::FromUnits(Sum(a.Truncated(decimals).units_, b.Truncated(decimals).units_), decimals);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return Decimal::FromUnits(Product(a.units_, b.units_), a.decimals_ + b.decimals_);
}

std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.decimals_ > b.decimals_)
        return 0 <=> (b <=> a);
    const int missing = b.decimals_ - a.decimals_;
    if (!CanAppendZeros(a.units_, missing))
        return a.units_ <=> 0; // larger in size than anything `b` can be
    return AppendZeros(a.units_, missing) <=> b.units_;
}

Decimal operator""_d(const char* digits) {
    std::string text = digits;
    std::erase(text, '\'');
    return Decimal::Parse(text).value();
}
