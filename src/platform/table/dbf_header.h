#pragma once

#include <array>

#include "platform/table/bytes.h"
#include "platform/table/record_layout.h"
#include "platform/table/work_area.h"

namespace table {

/// Names one state of a table's records: every change gives the table a new stamp.
struct Version {
    quint32 stamp = 0;
    RecNo count = 0;

    /// The version after a change that leaves so many records.
    Version Next(RecNo new_count) const;

    bool operator==(const Version&) const = default;
};

/// A table's header up to the bytes that are the caller's: all of it that ever changes.
using Head = std::array<char, 24>;

Dimensions DimensionsOf(const Head& head);
quint32 StampOf(const Head& head);
/// How many of the last records were not known to be on the disk.
quint32 UnconfirmedOf(const Head& head);
/// Writes the version and today's date into a header. The first `confirmed` records are on the disk.
void PutVersion(char* header, Version version, RecNo confirmed);

/// The whole header of an empty table.
std::string EncodeHeader(const RecordLayout& layout);
Result<RecordLayout> ReadLayout(const sys::File& file, const Head& head);

} // namespace table
