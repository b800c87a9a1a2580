#pragma once

#include <QString>
#include <optional>

/// At least 0 and below 1. A seed restarts the generator first.
double VORandom(std::optional<quint32> seed = {});

/// Characters from `lowest` to `highest`, never the same twice in a row, and never `lowest` first (unless
/// it is the only one).
QString RetRandomString2(int length, QChar lowest, QChar highest);
/// Capital letters.
QString RetRandomString(int length);
/// A number of exactly that many digits, up to 9.
quint32 RetRandomNumber(int digits);
