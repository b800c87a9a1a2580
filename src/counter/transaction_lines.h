#pragma once

#include <span>

#include "ui/lists/b_array_server.h"

/// One exchange of a transaction. MU is mata uang, currency; dari is from, ke is to.
struct ExchangeLine {
    QString mu_dari; ///< what the customer hands over
    Decimal mu_dari_n;
    Decimal kurs;  ///< the rate
    QString mu_ke; ///< what the customer gets
    Decimal mu_ke_n;
    QString catatan = {}; ///< the remark
    int record = 0;       ///< in M_TRANEX; 0 while the line has not been saved
    bool hapus = false;   ///< a saved line that the next save deletes

    bool operator==(const ExchangeLine&) const = default;
};

struct CurrencyTotal {
    QString mu_c;     ///< the currency's code
    Decimal mu_nilai; ///< the amount, above 0

    bool operator==(const CurrencyTotal&) const = default;
};

struct Totals {
    std::vector<CurrencyTotal> terima; ///< received by the office
    std::vector<CurrencyTotal> bayar;  ///< paid out by it
};

/// Nets the lines per currency, in order of first appearance. Lines marked for removal do not count, and a
/// currency that nets to zero is on neither side.
Totals CalcTotal(std::span<const ExchangeLine> lines);

/// The lines of the transaction being entered. Its fields are those of ExchangeLine, in capitals.
class BASTransaksi : public BArrayServer {
public:
    BASTransaksi();

    /// The new line becomes the current one.
    void Add(const ExchangeLine& line);
    /// Texts come without trailing blanks. The position stays.
    std::vector<ExchangeLine> Lines() const;

    /// Removes the current line; a saved one is marked instead, or loses its mark.
    void ToggleRemoval();
    /// Removes the unsaved lines and marks the saved ones.
    void RemoveAll();
};

/// One side of the totals. Its fields are those of CurrencyTotal, in capitals.
class BASTransaksiTotal : public BArrayServer {
public:
    BASTransaksiTotal();

    void Assign(std::span<const CurrencyTotal> totals);
    /// Codes come without trailing blanks. The position stays.
    std::vector<CurrencyTotal> Amounts() const;
};
