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

Quote LookUpQuote(const DBMaUang& received, const DBMaUang& paid, Date date, bool buy_then_sell) {
    if (received.dwID == 0 || paid.dwID == 0)
        return {};
    if (received.dwID == paid.dwID)
        return {1};
    const Decimal buying = Get_KursBeli(received.dwID, date);
    if (IsBase(paid))
        return {buying, received.lMUKali};
    const Rates of_paid = RatesOn(paid.dwID, date);
    if (IsBase(received))
        return {of_paid.selling, !paid.lMUKali};

    const Decimal selling = buy_then_sell ? of_paid.selling : of_paid.buying;
    if (buying <= 0 || selling <= 0)
        return {};
    return CrossQuote(BaseValueOfUnit(received, buying), BaseValueOfUnit(paid, selling));
}

void Conversion::SetPair(const DBMaUang& received, const DBMaUang& paid) {
    received_currency_ = received;
    paid_currency_ = paid;
    Take(CurrentQuote());
}

void Conversion::SetDay(Date date) {
    const bool new_day = std::exchange(date_, date) != date;
    if (const Quote quote = CurrentQuote(); new_day || quote != quote_)
        Take(quote);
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

Quote Conversion::CurrentQuote() const {
    return LookUpQuote(received_currency_, paid_currency_, date_, DBKontroGet().lKursBeliJual);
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
