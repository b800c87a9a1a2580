#pragma once

#include "data/db_mauang.h"
#include "foundation/language.h"

// The arithmetic of an exchange. docs/currencies.md has the rules.

inline const QString kAmountPicture = "99,999,999,999.99";
inline const QString kRatePicture = "999,999.9999";
inline constexpr int kAmountDecimals = 2;
inline constexpr int kRateDecimals = 4;
inline constexpr Decimal kLargestAmount = Decimal::FromUnits(99'999'999'999'99, kAmountDecimals);
inline constexpr Decimal kLargestRate = Decimal::FromUnits(999'999'9999, kRateDecimals);

/// The rate of a pair, and which way round it reads.
struct Quote {
    Decimal rate; ///< 0 when the pair has none
    /// True: so many units of the paid currency for one of the received. False: the other way round.
    bool multiplies = true;

    bool operator==(const Quote&) const = default;
};

/// With `buy_then_sell` a foreign currency paid for another is valued at its selling rate, not its buying
/// one. Where another computer's latch keeps the rates out, it asks as RatesOnOrAsk does.
Result<Quote> LookUpQuote(const DBMaUang& received, const DBMaUang& paid, Date date, bool buy_then_sell,
                          const QString& if_not);
/// What No leaves of a rate lookup at the counter.
inline const Bilingual kRateNotRead = {"kurs tidak dibaca ulang; transaksi di layar tetap.",
                                       "the rate is not read again; the transaction on the screen stays."};

/// One exchange as it is being keyed: two amounts and a rate, of which one amount always follows the rest.
class Conversion {
public:
    const DBMaUang& ReceivedCurrency() const { return received_currency_; }
    const DBMaUang& PaidCurrency() const { return paid_currency_; }
    Date Day() const { return date_; }
    const Decimal& Received() const { return received_; }
    const Decimal& Paid() const { return paid_; }
    const Decimal& Rate() const { return rate_; }

    /// Looks the rate up, in the place of one typed by hand. False where the user would not wait for
    /// another computer's latch on the rates: then nothing changes, pair, rate and amounts.
    bool SetPair(const DBMaUang& received, const DBMaUang& paid);
    /// A rate typed by hand stays only if neither the date nor the stored rates have changed. False as
    /// SetPair; the rate of another day is then dropped, and the amounts follow a rate of 0.
    bool SetDay(Date date);

    void TypeReceived(const Decimal& amount);
    void TypePaid(const Decimal& amount);
    void TypeRate(const Decimal& rate);

    /// "100 JPY > IDR" for two currencies of which one is quoted for several units; otherwise empty.
    QString Remark() const;

private:
    Result<Quote> QuoteOf(const DBMaUang& received, const DBMaUang& paid, Date date) const;
    void Take(const Quote& quote);
    void Recompute();

    DBMaUang received_currency_, paid_currency_;
    Date date_;
    Quote quote_;
    Decimal received_, paid_, rate_;
    bool paid_typed_last_ = false;
};
