#include "platform/system/host.h"

#include <QLocale>
#include <QSysInfo>

#include "platform/system/seam.h"

namespace sys {

QString Host::RegionalText(qint64 number) const {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(number);
}

QString WindowsVersionText(const WindowsVersion& version) {
    const auto [platform, major, minor, build] = version;
    const QString number = QString::number(build);
    if (platform == 0)
        return "Win32S Version";
    if (platform == 1) {
        // The family of Windows 95 keeps other things in the build's upper half.
        const QString low = QString::number(build & 0xFFFF);
        const std::pair<quint32, const char*> kNames[] = {
            {0, "Windows 95"}, {10, "Windows 98"}, {90, "Windows ME"}};
        for (const auto& [known_minor, name] : kNames) {
            if (major == 4 && minor == known_minor)
                return QString(name) + ", Build: " + low;
        }
        return "WIN32 PLATFORM - Unknown";
    }
    if (platform != 2)
        return QString("OS Unknown, Platform ID: %1Version: %2.%3 Build %4")
            .arg(platform)
            .arg(major)
            .arg(minor)
            .arg(build);
    const std::tuple<quint32, quint32, const char*> kNames[] = {
        {3, 51, "Windows NT 3.51"}, {4, 0, "Windows NT 4.0"}, {5, 0, "Windows 2000"}, {5, 1, "Windows XP"}};
    for (const auto& [known_major, known_minor, name] : kNames) {
        if (major == known_major && minor == known_minor)
            return QString(name) + ", Build: " + number;
    }
    if (major == 6)
        return QString(build >= 7000 ? "Windows 7" : "Windows Vista") + ", Build: " + number;
    return QString("WIN32NT PLATFORM - Unknown, Minor Ver: %1 Major Ver: %2, Build: %3")
        .arg(minor)
        .arg(major)
        .arg(build);
}

Host& TheHost() {
    static Host host;
    return Seam<Host>::Or(host);
}

} // namespace sys
