#include <QSysInfo>

#include "platform/system/host.h"

namespace sys {

QString Host::Name() const {
    return QSysInfo::machineHostName().section(u'.', 0, 0);
}

QString SystemLogFolder() {
    return "/var/log";
}

QString Host::SystemVersion() const {
    return QSysInfo::prettyProductName() + ", Build: " + QSysInfo::kernelVersion();
}

} // namespace sys
