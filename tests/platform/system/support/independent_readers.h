#pragma once

#include <QMap>
#include <QStringList>
#include <ostream>
#include <vector>

// Our files as other people's programs see them. A file that they refuse fails the test.

/// Values by field name, as text: C without trailing blanks, N as stored without padding, D as
/// "YYYYMMDD", L as "T" or "F", M the memo's text; a blank value is "".
using DbfRecord = QMap<QString, QString>;

struct DbfContent {
    QStringList fields; ///< each as "NAME C 10 0": name, type, length, decimals
    std::vector<DbfRecord> records, deleted;

    /// One field of all the records that are not deleted.
    QStringList Column(const QString& field) const;
};

/// Reads a table, and the .FPT beside it, with dbfread.
DbfContent ReadWithDbfread(const QString& path);

struct IndexEntry {
    QString key; ///< text without trailing blanks, a number, or a date's Julian day
    int record = 0;

    bool operator==(const IndexEntry&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const IndexEntry& entry) {
        return out << '"' << qPrintable(entry.key) << "\" #" << entry.record;
    }
};

enum class IndexKeyType { Text, Number, Date };

/// The tag names of a compound index according to index_dump, sorted.
QStringList TagsWithIndexDump(const QString& path);
/// A tag's entries according to index_dump, in stored order. Keys must hold no line break.
std::vector<IndexEntry> ReadWithIndexDump(const QString& path, const QString& tag,
                                          IndexKeyType type = IndexKeyType::Text);
