#pragma once

#include "data/area.h"
#include "data/users.h"

/// The ID of the currency in which rates are quoted.
inline constexpr int kBaseCurrency = 1;

/// A snapshot of one currency (mata uang). Texts keep their trailing blanks.
class DBMaUang {
public:
    DBMaUang() = default;
    /// Reads the area's current record.
    explicit DBMaUang(const Area& area);

    /// Reads the current record of `cAlias`.
    void LoadData();

    QString cAlias;
    int dwID = 0;
    QString cKode;        ///< code
    QString cNama;        ///< name
    bool lMUKali = false; ///< an amount is multiplied by the rate, not divided, to give the base currency
    int wDecimal = 0;
    int dwUnit = 1; ///< how many units a rate is for; never below 1

private:
    void Read(const Area& area);
};

// Both move M_MAUANG and change its order.

/// The codes and IDs of the currencies, by code; none while the table is closed. A refusal (see SeekOrAsk)
/// is never a shorter list.
Result<std::vector<NamedID>> List_MaUang(bool with_base, const QString& if_not);
/// The currency with this ID, or a blank one with the ID 0. See SeekOrAsk: a refusal is never a blank
/// currency.
Result<DBMaUang> Return_DBMaUang(int id, const QString& if_not);
