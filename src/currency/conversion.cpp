#include "currency/conversion.h"

#include "currency/rates.h"
#include "data/db_kontro.h"
#include "platform/runtime/text.h"

namespace {

bool IsBase(const DBMaUang& currency) {
    return currency.dwID == kBaseCurrency;
}

int UnitOf(const DBMaUang& currency) {
    return IsBase(currency) ? 1 : currency.dwUnit;
}

/// Kept undivided, so that nothing is rounded before the end.
struct Fraction {
    Decimal above, below;
};

Fraction BaseValueOfUnit(const DBMaUang& currency, const Decimal& rate) {
    return currency.lMUKali ? Fraction{rate, 1} : Fraction{1, rate};
}

Quote CrossQuote(const Fraction& received, const Fraction& paid) {
    const Decimal left = received.above * paid.below, right = paid.above * received.below;
    const Decimal rate = Decimal::Divide(std::max(left, right), std::min(left, right), kRateDecimals);
    return {rate > kLargestRate ? Decimal() : rate, left >= right};
}

Decimal Convert(const Decimal& amount, const DBMaUang& from, const DBMaUang& to, const Quote& quote) {
    if (quote.rate <= 0)
        return 0;
    Fraction result{amount * UnitOf(to), UnitOf(from)};
    Decimal& side = quote.multiplies ? result.above : result.below;
    side = side * quote.rate;
    const Decimal rounded =
        Decimal::Divide(result.above, result.below, std::min(to.wDecimal, kAmountDecimals));
    return rounded.Abs() > kLargestAmount ? Decimal() : rounded;
}

QString UnitAndCode(const DBMaUang& currency) {
    const QString code = RTrim(currency.cKode);
    return UnitOf(currency) > 1 ? QString::number(currency.dwUnit) + " " + code : code;
}

} // namespace

Result<Quote> LookUpQuote(const DBMaUang& received, const DBMaUang& paid, Date date, bool buy_then_sell,
                          const QString& if_not) {
    if (received.dwID == 0 || paid.dwID == 0)
        return Quote();
    if (received.dwID == paid.dwID)
        return Quote{1};
    const Result<Rates> of_received = RatesOnOrAsk(received.dwID, date, if_not);
    VU_TRY(of_received);
    const Decimal buying = of_received->buying;
    if (IsBase(paid))
        return Quote{buying, received.lMUKali};
    const Result<Rates> of_paid = RatesOnOrAsk(paid.dwID, date, if_not);
    VU_TRY(of_paid);
    if (IsBase(received))
        return Quote{of_paid->selling, !paid.lMUKali};

    const Decimal selling = buy_then_sell ? of_paid->selling : of_paid->buying;
    if (buying <= 0 || selling <= 0)
        return Quote();
    return CrossQuote(BaseValueOfUnit(received, buying), BaseValueOfUnit(paid, selling));
}

bool Conversion::SetPair(const DBMaUang& received, const DBMaUang& paid) {
    const Result<Quote> quote = QuoteOf(received, paid, date_);
    if (!quote)
        return false;
    received_currency_ = received;
    paid_currency_ = paid;
    Take(*quote);
    return true;
}

bool Conversion::SetDay(Date date) {
    const Result<Quote> quote = QuoteOf(received_currency_, paid_currency_, date);
    // Another day's rate must not convert this day's amounts: unread, the rate is blank until the cashier
    // types it or looks it up again.
    if (!quote) {
        if (std::exchange(date_, date) != date)
            Take({});
        return false;
    }
    if (std::exchange(date_, date) != date || *quote != quote_)
        Take(*quote);
    return true;
}

void Conversion::TypeReceived(const Decimal& amount) {
    received_ = amount;
    paid_typed_last_ = false;
    Recompute();
}

void Conversion::TypePaid(const Decimal& amount) {
    paid_ = amount;
    paid_typed_last_ = true;
    Recompute();
}

void Conversion::TypeRate(const Decimal& rate) {
    rate_ = rate;
    Recompute();
}

QString Conversion::Remark() const {
    const bool per_several = UnitOf(received_currency_) > 1 || UnitOf(paid_currency_) > 1;
    if (!per_several || received_currency_.dwID == paid_currency_.dwID)
        return {};
    return UnitAndCode(received_currency_) + " > " + UnitAndCode(paid_currency_);
}

Result<Quote> Conversion::QuoteOf(const DBMaUang& received, const DBMaUang& paid, Date date) const {
    return LookUpQuote(received, paid, date, DBKontroGet().lKursBeliJual, kRateNotRead.Text());
}

void Conversion::Take(const Quote& quote) {
    quote_ = quote;
    TypeRate(quote.rate);
}

void Conversion::Recompute() {
    if (paid_typed_last_)
        received_ = Convert(paid_, paid_currency_, received_currency_, {rate_, !quote_.multiplies});
    else
        paid_ = Convert(received_, received_currency_, paid_currency_, {rate_, quote_.multiplies});
}
