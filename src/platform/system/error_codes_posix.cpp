#include <cerrno>

#include "platform/system/error_codes.h"

namespace sys {

bool MeansLostConnection(int os_code) {
    return os_code == ESTALE || os_code == ENOTCONN || os_code == EHOSTDOWN || os_code == ENETDOWN;
}

bool MeansDiskFull(int os_code) {
    return os_code == ENOSPC || os_code == EDQUOT;
}

} // namespace sys
