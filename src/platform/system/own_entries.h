#pragma once

#include "platform/runtime/result.h"

// Names the program gives its own entries in folders that every user of the office may write into. What
// stands under such a name is judged by the entry itself, never by what a link leads to.
namespace sys {

/// Other: a symbolic link, on Windows any reparse point (a junction too), a FIFO, a device or a socket.
enum class EntryKind { Missing, File, Folder, Other };
EntryKind KindOf(const QString& path);

/// Removes the files in a folder that the program made and then the folder, and reaches nothing through a
/// link: fails as Io with nothing removed unless `path` is a folder itself. The folder is opened once, not
/// following a link, and emptied through that open, so that a link put in its place meanwhile leads nowhere.
/// A link inside goes itself; a folder inside stays, and so does `path` then.
Status RemoveOwnFolder(const QString& path);

} // namespace sys
