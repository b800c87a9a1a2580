#include "platform/system/facilities.h"

namespace sys {
namespace {

Failure NotAvailable(const QString& what) {
    return {Failure::Missing, what + " is not available on this system."};
}

} // namespace

MappingResult Facilities::MapDrive(const DriveMapping&) {
    return {MappingResult::kExtendedError, NotAvailable("Mapping a drive letter").text,
            "Mount the share, and choose its folder."};
}

Result<LibraryVersion> Facilities::VersionOf(const QString&) {
    return NotAvailable("A library's version");
}

Result<std::vector<MemoryRegistration>> Facilities::MemoryDump(int) {
    return NotAvailable("The memory dump");
}

Status Facilities::PlayMedia(const QString&, quintptr) {
    return NotAvailable("The media player");
}

} // namespace sys
