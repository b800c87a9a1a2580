#pragma once

#include <windows.h>

#include "platform/system/serial_line.h"

namespace sys {

/// The state that SetCommState is given for the settings, from the one that GetCommState reported: the
/// settings, no flow control of any kind, and the rest of what the port had.
DCB LineState(DCB reported, const LineSettings& settings);

} // namespace sys
