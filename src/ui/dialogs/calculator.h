#pragma once

#include <QString>

#include "platform/runtime/decimal.h"

/// A four-function calculator without precedence: each operator applies when the next one is pressed.
class Calculator {
public:
    /// A digit, ".", "BS" (backspace), "CE" (clear the entry) or "C" (clear all).
    void KeyType(const QString& key);
    /// One of "+-*/=". A zero divisor, or a number too long to show, clears the calculator.
    void Calculate(QChar operation);

    /// Without the number being typed. After a division it has at most four decimals.
    Decimal Result() const;
    const QString& Display() const { return display_; }
    const QString& History() const { return history_; }

private:
    void Apply(const Decimal& operand);
    void HistoryAdd(QChar operation, const QString& number);
    void Fail(const QString& display);

    Decimal result_;
    QString entry_; ///< as typed, with "." for the point
    QChar pending_ = u'=';
    bool divided_ = false;
    QString display_ = "0 ", history_;
};
