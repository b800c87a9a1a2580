#pragma once

#include <QString>
#include <functional>

#include "platform/runtime/value.h"

/// The separators with which numbers are shown and typed. Files never depend on them.
struct Separators {
    QChar decimal = u',';
    QChar thousands = u'.';
};

Separators CurrentSeparators();
/// Tells the listeners when they differ from those in force.
void SetSeparators(Separators separators);
/// For whatever shows numbers with the separators of the moment.
void WhenSeparatorsChange(std::function<void()> listener);

/// The number with all its decimals and the current decimal separator; no blanks, no grouping.
QString NTrim(const Decimal& number);

/// The number rounded to `decimals` and right-aligned in `width`; asterisks when it is wider.
QString Str(const Decimal& number, int width, int decimals = 0);

/// The number with which the text begins, after blanks, read with the current decimal separator; 0 if none.
Decimal Val(QStringView text);

/// Whether a position of a text picture takes a character, as opposed to being a literal.
bool IsTemplateCharacter(QChar character);

/// The value laid into a picture, exactly one character for each of its positions.
///
/// For a number, "9" is a digit, "," the thousands separator and "." the decimal separator; it is
/// rounded to the picture, is never a minus zero, and shows asterisks when it is too wide.
/// For a text, "A", "N", "X", "9", "#", "L", "Y" and "!" take its characters and the rest stand as
/// they are, covering the character at their position. A date is laid in as its text.
/// A leading "@" and letters up to a blank are functions and take no position: "!" upper case,
/// "R" literals push the text on instead of covering it, "Z" blanks for an empty value, "B" left-aligned.
QString Transform(const Value& value, QStringView picture);
