#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace sys {

/// A mounted file system.
struct Volume {
    enum Kind { Unknown, NoRoot, Removable, Fixed, Remote, Optical, Memory };

    Kind kind = Unknown;
    QString root;  ///< where it is mounted
    QString drive; ///< as the user names it: on Windows its letter in upper case, or a share's name
};

/// Replaced through Seam<Volumes>.
class Volumes {
public:
    virtual ~Volumes() = default;
    /// The volume that holds the path, or would if it existed. NoRoot unless the path is absolute; on
    /// Windows a drive letter alone, with or without its colon, stands for the drive's root.
    virtual Volume Of(const QString& path) const;
};

Volume VolumeOf(const QString& path);

/// A share mounted so that the byte-range locks taken on its files stay on this computer: the other
/// computers on it never see them (cifs's nobrl; nfs's local_lock=posix or local_lock=all).
struct LocalLocks {
    QString mountPoint;
    QString type;   ///< "cifs", "nfs4"
    QString option; ///< the option that keeps them, as mounted: "nobrl", "local_lock=all"
};

/// The table of mounted file systems in the form of /proc/self/mountinfo; replaced through
/// Seam<MountTable>. Empty on Windows, where every share takes the locks to its server.
class MountTable {
public:
    virtual ~MountTable() = default;
    virtual QByteArray Text() const;
};

/// The mount of the folder, if its locks stay on this computer. None where they reach the others, and
/// where it cannot be told.
std::optional<LocalLocks> LocksKeptLocally(const QString& folder);
/// The same, from a mount table's text, for a folder's path with no link or "." in it: the mount whose
/// mount point is the longest that holds the path, the last mounted of those that are alike.
std::optional<LocalLocks> LocksKeptLocally(const QString& canonicalFolder, QByteArrayView mountTable);

} // namespace sys
