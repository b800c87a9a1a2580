#pragma once

#include "platform/runtime/date.h"

/// What the version page says of the latest release.
struct VQUpdateInfo {
    bool lSuccess = false; ///< the page answered
    QString cVersi;
    Date dDate;
};

/// Reads the lines "VER=" and "DATE=YYYYMMDD" of the page that the setting "UpdateAddress" of the section
/// "About" names. Without that setting nothing is asked of the network.
VQUpdateInfo GetUpdateInfo();
