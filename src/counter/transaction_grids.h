#pragma once

#include "counter/transaction_lines.h"
#include "ui/lists/b_browser.h"

/// What the grids of a transaction share: large rows without captions, and their rules for Up and Down.
class TransactionGrid : public BBrowser {
public:
    /// Cek: check. False on the last row, where Down does nothing.
    bool BrowserCekNextRecord();
    /// False on the first row, where Up goes to the previous control.
    bool BrowserCekPrevRecord();

protected:
    using BBrowser::BBrowser;
    void SetUpGrid(gui::GridServer& server, const std::vector<gui::DataColumn>& columns, int font_points,
                   int row_height);
};

/// The grid of the exchange lines.
class BTransaksi : public TransactionGrid {
public:
    explicit BTransaksi(QWidget* parent);

    BASTransaksi oBTransaksi;
    /// The received and the paid totals, which the window attaches.
    BASTransaksiTotal* oBTotalTerima = nullptr;
    BASTransaksiTotal* oBTotalBayar = nullptr;

    /// Rebuilds both totals lists, if both are attached. Nothing else changes them.
    void CalcTotal();
    /// Deletes or restores the current line, after a question. The Delete key and the context menu reach it
    /// through BrowserHapus and OnHapus, which the window routes through its own commands.
    void DeleteOrRestore();
    /// Semua: all.
    void BrowserHapusSemua();
};

/// A totals grid of the main window, with a list of its own.
class BTransaksiTotal : public TransactionGrid {
public:
    BTransaksiTotal(QWidget* parent, const QColor& background);

    BASTransaksiTotal oBTransaksiTotal;
};

/// Shows the received totals: what the customer pays (bayar).
struct BTotalBayar : BTransaksiTotal {
    explicit BTotalBayar(QWidget* parent) : BTransaksiTotal(parent, {213, 221, 113}) {}
};

/// Shows the paid totals: what the customer receives (terima).
struct BTotalTerima : BTransaksiTotal {
    explicit BTotalTerima(QWidget* parent) : BTransaksiTotal(parent, {255, 201, 147}) {}
};

/// A totals grid of the customer display. It is empty until it is given a list of the main window.
class BTransaksiTotal2 : public TransactionGrid {
public:
    explicit BTransaksiTotal2(QWidget* parent) : TransactionGrid(parent) {}

    void InitServer(BASTransaksiTotal& totals);

    QPointer<gui::GridServer> oBTransaksiTotal;
};

using BTotalBayar2 = BTransaksiTotal2;
using BTotalTerima2 = BTransaksiTotal2;
