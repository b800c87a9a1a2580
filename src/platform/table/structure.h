#pragma once

#include <QString>
#include <vector>

namespace table {

enum class FieldType : char { Character = 'C', Number = 'N', Date = 'D', Logic = 'L', Memo = 'M' };

struct Field {
    QString name; ///< up to 10 characters, upper case
    FieldType type;
    int length;
    int decimals = 0;

    bool operator==(const Field&) const = default;
};

using Structure = std::vector<Field>;

/// One order of a compound index file. The texts are stored as they are given.
struct Tag {
    QString name;
    QString key;
    QString condition = {}; ///< empty: every record
    bool descending = false;

    bool operator==(const Tag&) const = default;
};

} // namespace table
