#pragma once

#include <QString>

namespace sys {

/// A mounted file system.
struct Volume {
    enum Kind { Unknown, NoRoot, Removable, Fixed, Remote, Optical, Memory };

    Kind kind = Unknown;
    QString root; ///< where it is mounted
};

/// Replaced through Seam<Volumes>.
class Volumes {
public:
    virtual ~Volumes() = default;
    /// The volume that holds the path, or would if it existed. NoRoot unless the path is absolute.
    virtual Volume Of(const QString& path) const;
};

Volume VolumeOf(const QString& path);

} // namespace sys
