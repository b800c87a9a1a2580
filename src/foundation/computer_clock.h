#pragma once

#include <QString>

#include "platform/runtime/date.h"

inline constexpr char kSystemTimePrivilege[] = "SeSystemtimePrivilege";

/// Sets the computer's clock to a local date and "hh:mm:ss". False when it stays as it was; shows nothing.
bool VOSetSystemDateTime(Date date, const QString& time);

/// "hh:mm:ss" by the zone's offset of today; empty when the text is no time of day.
QString VOLocalTime2UTC(const QString& time);

/// Switches a privilege of this process. False for one that it was not granted, and for any unknown name.
bool VOPrivilege(const QString& name, bool enable);
