#pragma once

#include <QString>

namespace sys {

/// The computer that the program runs on; replaced through Seam<Host>.
class Host {
public:
    virtual ~Host() = default;
    /// Without its domain; empty when it has none.
    virtual QString Name() const;
    virtual QString SystemName() const;
    virtual QString SystemBuild() const;
    /// The number, ungrouped, in the digits of the regional settings.
    virtual QString RegionalText(qint64 number) const;
};

Host& TheHost();

} // namespace sys
