#pragma once

#include <QString>

namespace sys {

/// The computer that the program runs on; replaced through Seam<Host>.
class Host {
public:
    virtual ~Host() = default;
    /// Without its domain; empty when it has none.
    virtual QString Name() const;
    /// One line that names the operating system and its build.
    virtual QString SystemVersion() const;
    /// The number, ungrouped, in the digits of the regional settings.
    virtual QString RegionalText(qint64 number) const;
};

Host& TheHost();

/// Where the system keeps its services' logs.
QString SystemLogFolder();

/// The numbers with which Windows tells its version.
struct WindowsVersion {
    quint32 platform = 0, major = 0, minor = 0, build = 0;
};
/// In the words with which the error records and the login window have always named each version.
QString WindowsVersionText(const WindowsVersion& version);

} // namespace sys
