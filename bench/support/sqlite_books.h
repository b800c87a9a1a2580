#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>

#include "bench/support/books.h"

/// The yardstick: the five years in SQLite, with the same indexes, a rollback journal and full syncs. Rows
/// are stored as its users would: texts unpadded, numbers as integers, blank fields null.
class SqliteBooks {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    /// The condition of the indexes over the transaction headers.
    static inline const QString kComplete =
        "ID <> 0 AND TGL_HAPUS IS NULL AND TANGGAL <> '' AND DBF_VLD = 'MTST'";

    /// Copies the books, unless an earlier benchmark has.
    SqliteBooks();

    void Run(const QString& sql);
    Statement Prepare(const QString& sql);
    void Insert(const Area& table, const Record& record);

    /// An index is named after its table and its tag: M_TRANSA_ID.
    void BuildIndexes(const QStringList& aliases);
    void DropIndexes(const QStringList& aliases);

private:
    void Copy(const Area& table);
    void Check(int code) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
    std::map<QString, Statement> inserts_; ///< by their text
};
