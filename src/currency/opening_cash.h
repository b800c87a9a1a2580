#pragma once

#include "platform/runtime/date.h"
#include "platform/runtime/decimal.h"

class QObject;

// The cash with which the logged-in user begins a day (kas awal). The order and position of M_KASAWL stay.

/// 0 when none has been entered.
Decimal OpeningCash(Date date, const QString& currency_code);
/// Writes the one record for that date and currency; an amount of 0 deletes it. False after a box that says
/// why not.
bool SaveOpeningCash(QObject* owner, Date date, const QString& currency_code, const Decimal& amount);
