#pragma once

#include <vector>

#include "platform/runtime/date.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

class QObject;

// The rates (kurs) of the currencies. Everything here leaves the order and the position of M_KURSMA alone.

struct Rates {
    Decimal buying, selling;
    Date date = {}; ///< from which they hold; empty when they come from no row

    bool operator==(const Rates&) const = default;
};

/// The newest row on or before the date; 0 when there is none. The base currency's rates are 1. Kept out by
/// another computer's latch, it asks as SeekOrAsk does, `if_not` saying what No leaves, and gives the refusal
/// on No: the caller stops its step. A failure other than the refusal has been told in a box, and is given
/// too.
Result<Rates> RatesOnOrAsk(int currency_id, Date date, const QString& if_not);
/// The buying (beli) rate of RatesOnOrAsk.
Result<Decimal> Get_KursBeli(int currency_id, Date date, const QString& if_not);
/// At most `count` rows on or before the date, the newest first; as RatesOnOrAsk.
Result<std::vector<Rates>> RateHistoryOrAsk(int currency_id, Date date, int count, const QString& if_not);

/// What keeps a rate from being stored, in the user's language; empty when nothing does.
QString RateFault(const Decimal& rate);
/// Writes the currency's one row for that date. False after a box that says why not, or after the user
/// would not wait for another computer's latch: nothing is written then.
bool SaveRates(QObject* owner, int currency_id, const Rates& rates);
/// Deletes the row of exactly that date, if there is one. False after a box that says why not, and as
/// SaveRates.
bool DeleteRates(QObject* owner, int currency_id, Date date);
