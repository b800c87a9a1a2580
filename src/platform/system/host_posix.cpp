#include <QSysInfo>

#include "platform/system/host.h"

namespace sys {

QString Host::SystemVersion() const {
    return QSysInfo::prettyProductName() + ", Build: " + QSysInfo::kernelVersion();
}

} // namespace sys
