#include "platform/system/host.h"

#include <QLocale>
#include <QSysInfo>

#include "platform/system/seam.h"

namespace sys {

QString Host::Name() const {
    return QSysInfo::machineHostName().section(u'.', 0, 0);
}

QString Host::SystemName() const {
    return QSysInfo::prettyProductName();
}

QString Host::SystemBuild() const {
    return QSysInfo::kernelVersion();
}

QString Host::RegionalText(qint64 number) const {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(number);
}

Host& TheHost() {
    static Host host;
    return Seam<Host>::Or(host);
}

} // namespace sys
