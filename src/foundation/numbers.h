#pragma once

#include <QString>

#include "platform/runtime/decimal.h"

// Numbers to and from the texts on screen, under the separators of the moment.

QChar VODecimalSepChr();

/// The digits, "-" and decimal separator of the first number in a text: "Rp 1.234,50" gives "1234,50".
QString VOUnTransValue(const QString& text, QChar decimal_separator);
/// The characters at the picture's "9", "-" and "." positions, blanks included, as far as the first
/// literal after them. A minus that shows at a "," position is kept too.
QString VOUnTransValuePict(const QString& text, const QString& picture);
/// The first number in a text; 0 if none. Thousands separators are skipped wherever they stand.
Decimal VOVal(const QString& text);

inline constexpr int kQuotientDecimals = 4;
/// The quotient, rounded once to `decimals`; 0 for a zero divisor. For money, multiply before dividing and
/// ask for the final count of decimals, so that nothing is rounded twice.
Decimal VODivide(const Decimal& dividend, const Decimal& divisor, int decimals = kQuotientDecimals);
/// Debet is debit: the amount without its sign.
Decimal VODebet(const Decimal& amount);
/// Half away from zero. A value with fewer decimals gains none.
Decimal VORoundDec(const Decimal& value, int decimals);
/// The whole part, cut toward zero.
Decimal VOInteger(const Decimal& value);
/// The digits after the decimal separator, trailing zeros included.
QString VORetDec(const Decimal& value);

/// Through the picture, with zero as a right-aligned "-".
QString VOTransform(const Decimal& value, const QString& picture);
/// Through the picture, then the suffix. A `zero_text` that is not empty replaces both for zero,
/// right-aligned.
QString VOTransform2(const Decimal& value, const QString& picture, const QString& zero_text,
                     const QString& suffix);
/// Grouped, with exactly the decimals that the value carries, and no blanks.
QString VOSetOutput(const Decimal& value);
/// "12,500" gives "12,5" and "12,000" gives "12".
QString VOTakeOutZeroDec(QString text);

/// Groups a run of nines: "9999" gives "9,999".
QString VORetPicture(QString digits);
/// The grouped picture of a number field: "9,999.99" for a length of 7 with 2 decimals.
QString NumberPicture(int length, int decimals);
/// What an empty entry shows: the picture's literals, and blanks for the rest.
QString NotTemplatePict(QString picture);
