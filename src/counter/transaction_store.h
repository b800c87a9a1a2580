#pragma once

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
/// A new one takes the transaction date in use; whatever stops the program, it is afterwards whole or
/// absent. A changed one that is cut short loses no line before its added lines are safe, and is left to
/// FinishCutShortChange. False, after a box and with nothing written, when an append or a lock is refused.
bool StoreSale(QObject* owner, const Sale& sale);

/// If the last run ended while it stored a change, makes that sale's totals agree with the lines that reached
/// the disk, and tells the user which sale to check.
void FinishCutShortChange(QObject* owner);

/// Releases all locks of both tables, locks the current header and its lines, and gives the lines. A lock
/// that another computer keeps for 25 seconds ends the program.
std::vector<ExchangeLine> ReopenSale(QObject* owner);

/// Cancels the current header; an empty reason undoes that. False, after a box, when its lock is refused.
bool CancelSale(QObject* owner, const QString& reason);

void TableCommitAll();
void TableUnlockAll();
