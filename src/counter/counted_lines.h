#pragma once

#include <functional>

#include "counter/transaction_lines.h"
#include "data/area.h"

// The walk over the stored transactions that the totals and the export share.

/// Both days count.
struct Period {
    Date first, last;
};

// Where the user would not wait for another computer's latch on the transactions or their lines, these
// give the refusal (see SeekOrAsk), never "none": the caller makes no report of what it read so far.

/// Whether any transaction is stored, cancelled or not. Takes the same time however many there are.
Result<bool> HasTransactions();

/// Visits the lines, by date, of the period's transactions that are not cancelled and that `counts` accepts.
/// Both callbacks find M_TRANSA on the header; afterwards it has its order and position back. True when a
/// transaction counted, even one without lines. A move that failed otherwise has been told, and is given too.
Result<bool> ForEachCountedLine(Period period, const std::function<bool()>& counts,
                                const std::function<void(const ExchangeLine&)>& visit);

/// What became of filling a report's table.
enum class Filled {
    Something,
    Nothing,
    /// A box has said why.
    Failed,
};

/// Receives the title of a progress box. A job calls it no more often than the eye can follow.
using ShowTitle = std::function<void(const QString&)>;

/// Appends a record to a report's table. False, after a box, when a figure is too wide for its field: that
/// spoils one report, and is no reason to end the program.
bool AppendReportRow(const Area& table, QObject* owner,
                     std::initializer_list<std::pair<QString, Value>> values);
