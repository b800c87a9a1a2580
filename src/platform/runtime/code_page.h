#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

/// Code page 850, in which the tables hold text. All 256 bytes have a character of their own, so
/// decoding and encoding again gives the same bytes.
namespace cp850 {

bool CanHold(QChar character);
bool CanHold(QStringView text);

QString Decode(QByteArrayView bytes);
/// Nothing when the text has a character outside the code page.
std::optional<QByteArray> Encode(QStringView text);

} // namespace cp850
