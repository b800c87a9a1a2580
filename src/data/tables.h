#pragma once

#include <memory>

#include "data/table_definition.h"
#include "foundation/globals.h"

/// The bytes that open the usual cash drawer, as DRAWER_COM holds them.
inline const QString kDefaultDrawerCommand = "1B 70 00 3C 78 ";

// clang-format off
struct InitDB_Kontro : InitDBTable { InitDB_Kontro(); }; ///< settings
struct InitDB_KursMa : InitDBTable { InitDB_KursMa(); }; ///< rates
struct InitDB_MaUang : InitDBTable { InitDB_MaUang(); }; ///< currencies
struct InitDB_Securi : InitDBTable { InitDB_Securi(); }; ///< users
struct InitDB_Transa : InitDBTable { InitDB_Transa(); }; ///< transaction headers
struct InitDB_TranEx : InitDBTable { InitDB_TranEx(); }; ///< transaction lines
struct InitDB_TotTra : InitDBTable { InitDB_TotTra(); }; ///< totals per date, currency and user
struct InitDB_KasAwl : InitDBTable { InitDB_KasAwl(); }; ///< opening cash
struct InitDB_TablID : InitDBTable { InitDB_TablID(); }; ///< ID counters
// clang-format on

/// Customers. A new table gets the placeholder "---".
struct InitDB_Pelang : InitDBTable {
    InitDB_Pelang();
    void NewTableRecords(const QString& folder, QObject* owner) override;
};

/// Where the data folder is. The only table that lies in the program folder.
struct InitDB_SolaraDir : InitDBTable {
    InitDB_SolaraDir();
};

// The same tables with their first records. Currencies and users set their counters, so the counter table
// must exist before them.

struct NewInitDB_TablID : InitDB_TablID {};

struct NewInitDB_Kontro : InitDB_Kontro {
    void NewTableRecords(const QString& folder, QObject* owner) override;
};

struct NewInitDB_MaUang : InitDB_MaUang {
    void NewTableRecords(const QString& folder, QObject* owner) override;
    /// Appends one currency to the table that NewTableRecords has open.
    bool NewTableRecordsEx(int id, const QString& code, const QString& name, bool multiply, int decimals);
};

struct NewInitDB_Securi : InitDB_Securi {
    void NewTableRecords(const QString& folder, QObject* owner) override;
};

using TableDefinitions = std::vector<std::unique_ptr<InitDBTable>>;

/// All ten with their first records, in the order in which a new data folder gets them.
TableDefinitions NewDatabaseTables();
/// The nine that the check at start compares with their files, in its order: all but the counters.
TableDefinitions CheckedTables();
