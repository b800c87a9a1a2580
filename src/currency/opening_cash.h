#pragma once

#include "platform/runtime/date.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

class QObject;

// The cash with which the logged-in user begins a day (kas awal). The order and position of M_KASAWL stay.

/// 0 when none has been entered. Kept out by another computer's latch, it asks as SeekOrAsk does, `if_not`
/// saying what No leaves; No gives the refusal, never 0.
Result<Decimal> OpeningCashOrAsk(Date date, const QString& currency_code, const QString& if_not);
/// Writes the one record for that date and currency; an amount of 0 deletes it. False after a box that says
/// why not, or after the user would not wait for another computer's latch: nothing is written then.
bool SaveOpeningCash(QObject* owner, Date date, const QString& currency_code, const Decimal& amount);
