#pragma once

#include "counter/transaction_grids.h"
#include "currency/boards.h"

/// The customer display on the second monitor. Its grids are empty until their InitServer is called.
class WinCustomerBoard : public MonitorBoard {
public:
    explicit WinCustomerBoard(QWidget* owner);

    FixedText& oDCAlamatPerusahaan;
    /// What the office receives (terima), and what it pays (bayar).
    BTotalBayar2& oDCBTerima;
    BTotalTerima2& oDCBBayar;
};
