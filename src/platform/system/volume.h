#pragma once

#include <QString>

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

} // namespace sys
