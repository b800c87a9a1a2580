#pragma once

#include <functional>

#include "platform/system/file_system.h"

namespace sys {

/// The executable's folder, unless a test has set another. No trailing separator.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

/// Whether the path starts at a root: "/", or on Windows also "C:/" or "//server/share/".
bool IsAbsolutePath(const QString& path);
/// Whether the path starts with a drive, as "C:/" does on Windows; elsewhere the root "/" is the one drive.
/// A network path has none.
bool StartsWithDrive(const QString& path);
/// The path as a person reads it on this system: with backslashes on Windows. For every path in a text that
/// is shown or logged; a path that is stored, compared or handed on keeps the spelling that it has.
QString Shown(const QString& path);
/// Folder and name with exactly one separator between them.
QString JoinPath(const QString& folder, const QString& name);
/// "/a/b.c" has the folder "/a", the file name "b.c" and the base name "b".
QString FolderOf(const QString& path);
QString FileNameOf(const QString& path);
QString BaseNameOf(const QString& path);
/// The path with the file name's last extension replaced by `extension` (".CDX"), or given it.
QString WithExtension(const QString& path, const QString& extension);

/// Why `folder` can hold no entry of that name, in a few words; empty when it can. Neither system holds
/// a name longer than its file system allows (255 bytes on Linux, 255 UTF-16 units on Windows) or one that
/// makes the path longer than the system takes. Windows also holds no device's name (CON, PRN, AUX, NUL,
/// COM0 to COM9, LPT0 to LPT9, with any extension), no name that ends in a dot or a space, which it would
/// drop and so reach another file, and none with a control character or one of \ / : * ? " < > |.
QString NameRefusal(const QString& folder, const QString& name);

/// The path as spelled on disk, as far as it exists, for libraries that open files themselves.
QString Resolve(const QString& path);

bool IsFile(const QString& path);
bool IsFolder(const QString& path);
/// Whether both paths lead to one existing file, however they are spelled or linked.
bool IsSameFile(const QString& one, const QString& other);
Result<QByteArray> ReadFile(const QString& path, Links links = Links::Follow);
/// ReadFile for a file whose size someone else chose: one larger than `most` bytes fails as Damaged, naming
/// it, and no more than `most` bytes are ever taken for it. Like every open of this layer it fails as Io on
/// what is no file (a pipe, a device), without waiting.
Result<QByteArray> ReadFile(const QString& path, Links links, qint64 most);

/// Whether a file name fits a mask with * and ?, in any case. A final ".*" also fits no extension.
bool FitsMask(const QString& name, const QString& mask);
/// The entries that fit a path whose last level is a mask; none when the folder cannot be read.
std::vector<FileInfo> FindFiles(const QString& mask);

/// Whether Remove could take the file now, with nothing changed: it fails as Remove would while a File of
/// this layer or, past a moment's hold, another program holds the file, or while the system keeps it from
/// being changed (read-only on Windows; immutable or append-only on Linux).
Status CheckRemovable(const QString& path);

/// Makes way for a file of the program's own under `path`, in a folder that every user may write into: a
/// link or a FIFO that stands there goes itself, never what it leads to; a folder stays, and fails as Io,
/// naming it and saying what to do. Fine with a plain file there or nothing.
Status MakeWayForOwnFile(const QString& path);

/// Makes every level of the path that is missing.
Status MakeFolders(const QString& path);

/// Has `write` fill a temporary file beside `path`, syncs it and renames it. Wherever this fails or is
/// stopped, `path` is whole: the old content or the new. The temporary file is made new, never written
/// through a link: what stands under its name is removed first, itself and never what it leads to, and a
/// folder there fails as Io, naming it. A link under `path` is replaced itself.
Status ReplaceFile(const QString& path, const std::function<Status(File&)>& write);
Status ReplaceFile(const QString& path, QByteArrayView content);
/// As safe as ReplaceFile, and needs little memory however large the file.
Status CopyFile(const QString& from, const QString& to);
/// Removes the temporary files that ReplaceFile left in the folder when a process was stopped in it: those
/// that nothing holds open and that were last written before this process started. A writer that is
/// between two steps has nothing open for a moment, but it has written since. A link under such a name is
/// no writer's, whatever it leads to: it goes, itself.
void RemoveUnfinishedFiles(const QString& folder);

} // namespace sys
