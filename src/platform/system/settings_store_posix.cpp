#include <QStandardPaths>

#include "platform/system/seam.h"
#include "platform/system/settings_store.h"

namespace sys {

SettingsStore& Settings() {
    static SettingsFile usual(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                              "/vu-rozid/settings.ini");
    return Seam<SettingsStore>::Or(usual);
}

} // namespace sys
