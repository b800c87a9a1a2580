#include <cerrno>

#include "platform/system/error_codes.h"

// The Windows errors come translated to the nearest errno.
namespace sys {

bool MeansLostConnection(int os_code) {
    return os_code == ENOTCONN || os_code == ENETDOWN;
}

bool MeansDiskFull(int os_code) {
    return os_code == ENOSPC;
}

} // namespace sys
