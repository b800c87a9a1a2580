#pragma once

#include "counter/counted_lines.h"

// What the office received and paid, by day and currency. Nothing here needs a window.

enum class TotalsKind {
    /// The transactions that the active user may see.
    Transactions,
    /// Those of them that he entered, and his opening cash.
    OwnCash,
    /// Everybody's transactions and opening cash, each user apart.
    CashPerUser,
};

/// Replaces the rows of M_TOTTRA, which it holds exclusively meanwhile and leaves closed, and writes them to
/// this computer's copy too. The orders and positions of M_TRANSA and M_KASAWL stay. The cash kinds take a
/// period of one day. `owner` is that of the boxes, and may be null.
Filled FillTotals(QObject* owner, TotalsKind kind, Period period, const ShowTitle& show_title);

/// Where FillTotals leaves this computer's copy of its rows, under M_TOTTRA's own name, for the report to
/// read: once M_TOTTRA is let go, another computer's report may fill it again before this one reads it.
QString OwnTotalsFolder();
