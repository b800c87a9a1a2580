#pragma once

#include <QStringList>

/// "0" to "9" only. Each of these three is true for an empty text.
bool IsAllDigit(const QString& text);
bool IsAllDigit2(const QString& text, const QString& also_allowed);
bool IsAllSpace(const QString& text);

/// The characters of the text that are among `wanted`, in their order.
QString ScanChr(QString text, const QString& wanted);

/// Each word with a capital and the rest in lower case, except those that `spellings` lists. Only a blank
/// separates words.
QString MakeNiceUpper(const QString& text, const QStringList& spellings = {});

inline int SLenInt(const QString& text) {
    return static_cast<int>(text.size());
}

/// One hex digit, in either case. Letters beyond F count on from 16, and signs below "A" are 0.
int VOHex2AscEx(QChar digit);
/// Two hex digits; any other length is a SystemError.
int VOHex2Asc(const QString& digits);
/// The same as a byte.
char VOHex2Chr(const QString& digits);

/// A colour as the settings store it, red in the lowest byte.
constexpr quint32 TCRGB(int red, int green, int blue) {
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}
