#pragma once

#include <QString>
#include <vector>

#include "platform/runtime/result.h"

namespace sys {

/// Asks for a network folder under a drive letter.
struct DriveMapping {
    QString drive, share;
    QString user, password; ///< empty: those of the logged-in user
};

struct MappingResult {
    enum Code { kMapped = 0, kAlreadyAssigned = 85, kBusy = 170, kExtendedError = 1208 };

    int code = kMapped;
    QString text, provider; ///< what the network says of an extended error
};

struct LibraryVersion {
    quint32 major = 0, minor = 0, build = 0, platform = 0;
};

/// A variable that the memory manager knows of.
struct MemoryRegistration {
    bool byCompiler = false;
    QString type;
    quintptr address = 0;
    quint32 size = 0;
    quintptr target = 0;
    QString name;
};

/// What only some systems offer; replaced through Seam<Facilities>. This one has none of it, and says so;
/// that of Windows has all but the media player.
class Facilities {
public:
    virtual ~Facilities() = default;

    virtual MappingResult MapDrive(const DriveMapping& mapping);
    /// Of a library that the process has loaded.
    virtual Result<LibraryVersion> VersionOf(const QString& library);
    /// Writes the process's memory to a dump file, and lists at most `most` of the regions it holds.
    virtual Result<std::vector<MemoryRegistration>> MemoryDump(int most);
    /// Plays inside the native window.
    virtual Status PlayMedia(const QString& address, quintptr window);
};

Facilities& TheFacilities();

} // namespace sys
