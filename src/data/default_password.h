#pragma once

#include <QString>

/// The temporary password of the first user and of every new, duplicated or reset one: the settings
/// store's "DefaultPassword" in the section "Security", 864 unless that is set.
QString DefaultPassword();
