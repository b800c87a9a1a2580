#pragma once

#include <optional>

#include "counter/transaction_lines.h"
#include "currency/customers.h"

// Transactions in the tables: a header in M_TRANSA and its lines in M_TRANEX. Nothing here needs a window;
// an `owner` is that of the boxes, and may be null.

/// What a save writes.
struct Sale {
    int record; ///< of the header in M_TRANSA; 0 for a new transaction
    const BASPelanggan& customer;
    QString note;
    std::vector<ExchangeLine> lines;
};

/// What keeps the lines from being stored, in the user's language; empty when nothing does.
QString SaleFault(std::span<const ExchangeLine> lines);

/// Stores a sale that has no SaleFault, releases all locks of both tables and leaves M_TRANSA on its header.
/// A new one takes the transaction date in use. Whatever stops the program, a new sale is afterwards whole
/// or absent, and a changed one is the old sale or the new one once PutBackStoppedChanges has run. False,
/// after a box and with nothing written, when an append, a lock or the change's journal is refused, or where
/// the user would not wait for another computer's latch on a changed sale's records. What
/// another computer keeps out within the books hold (the counter, an append) is asked about once the hold is
/// let go, and Yes tries again.
bool StoreSale(QObject* owner, const Sale& sale);

/// Releases all locks of both tables, locks the current header and its lines, and gives the lines. A lock
/// that another computer keeps for 25 seconds brings a question, asked with nothing locked, whether to wait
/// again; No gives nothing, with nothing locked and M_TRANSA on the header (where it stood, if another
/// computer's latch keeps the header out by then). So does No where another
/// computer's latch keeps the header or the lines out; the locks of the sale shown stay. A change of the sale
/// that was stopped on another computer, and that no start has put back yet, is put back first.
std::optional<std::vector<ExchangeLine>> ReopenSaleOrAsk(QObject* owner);
/// ReopenSaleOrAsk, with no lines for No.
std::vector<ExchangeLine> ReopenSale(QObject* owner);

/// Cancels the current header, whole or not at all as a change is; an empty reason undoes that. False, after
/// a box and with nothing written, when its lock or the journal is refused.
bool CancelSale(QObject* owner, const QString& reason);

void TableCommitAll();
void TableUnlockAll();
