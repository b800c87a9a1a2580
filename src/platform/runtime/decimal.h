#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <optional>

/// An exact decimal number of up to 38 digits that carries its count of decimals: 1.50 equals 1.5,
/// but is written with two. Arithmetic whose result needs more digits throws std::overflow_error.
class Decimal {
public:
    __extension__ typedef __int128 Units;

    constexpr Decimal() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T whole) : units_(whole) {}

    /// FromUnits(1250, 2) is 12.50.
    static constexpr Decimal FromUnits(Units units, int decimals) {
        Decimal number;
        number.units_ = units;
        number.decimals_ = decimals;
        return number;
    }

    /// Reads "-12.50", whatever the current separators; blanks may surround it. Nothing else is a number.
    static std::optional<Decimal> Parse(QStringView text);
    static std::optional<Decimal> Parse(std::string_view text);

    /// The quotient, rounded once to `decimals`. Throws std::domain_error for a zero divisor.
    static Decimal Divide(const Decimal& dividend, const Decimal& divisor, int decimals);

    Units Unscaled() const { return units_; }
    int Decimals() const { return decimals_; }
    bool IsZero() const { return units_ == 0; }
    bool IsNegative() const { return units_ < 0; }

    /// With exactly `decimals` decimals, half away from zero.
    Decimal Rounded(int decimals) const;
    /// With exactly `decimals` decimals, cut toward zero.
    Decimal Truncated(int decimals = 0) const;
    /// Without trailing zero decimals.
    Decimal Trimmed() const;
    Decimal Abs() const { return IsNegative() ? -*this : *this; }

    /// The whole part. Throws std::overflow_error when it does not fit.
    qint64 ToInt64() const;
    int ToInt() const;
    /// For formats that store binary numbers (index keys, workbooks); never for arithmetic.
    double ToDouble() const;
    /// "-12.50", whatever the current separators.
    QString ToString() const;

    /// A sum carries the larger count of decimals, a product both counts together.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }
    Decimal operator-() const { return FromUnits(-units_, decimals_); }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    Units units_ = 0;
    int decimals_ = 0;
};

/// 12.50_d: the digits as written, never by way of a double.
Decimal operator""_d(const char* digits);
