#pragma once

#include "platform/runtime/date.h"

class ProgressView;
class QObject;

/// Whether the day lies after the last one cleared, and before today.
bool CanClearUntil(Date last_day);

/// Removes for good the transactions and the opening cash up to and including that day, and whatever else
/// is marked as deleted in their tables, which must be open exclusively. False, after a box, when it could
/// not finish; another run then removes the rest.
bool ClearOldData(QObject* owner, Date last_day, ProgressView& progress);
