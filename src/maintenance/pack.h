#pragma once

#include "data/area.h"

class QObject;

// Each of these needs the table open exclusively, and gives false after a box. Of a sales table, each first
// puts back every stopped change of a sale, and is refused while one remains.

/// A larger table is packed or emptied by making a new file, with new tags, unless it has a memo file. Where
/// another program holds one of the files that the new one replaces, asks whether to try again: No leaves the
/// old table as it was, or the new one without its index file, which the next start builds.
inline constexpr table::RecNo kMostRecordsPackedInPlace = 10'000;

/// Removes the deleted records.
bool PackInPlace(const Area& area, QObject* owner);

/// The same. A large table also loses its records without a key or an append mark, is kept as ".BAK", and
/// is opened again under its alias. Only such a table shows its progress.
bool VOPackDB(const Area& area, QObject* owner);
/// Removes all records, and of a table that it has emptied also the older generations, ".BAK" and ".B01" on.
bool VOZapDB(const Area& area, QObject* owner);
