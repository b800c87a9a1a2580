#pragma once

#include "platform/runtime/date.h"

class ProgressView;
class QObject;

/// Whether the day lies after the last one cleared, and before today.
bool CanClearUntil(Date last_day);
/// Whether a transaction or an opening cash is dated up to that day. The tables must be open.
bool IsAnyDataUntil(Date last_day);

/// Removes for good the transactions and the opening cash up to and including that day, and whatever else
/// is marked as deleted in their tables, and records the day as the last one cleared. Those tables and the
/// settings must be open exclusively. Every stopped change of a sale is put back first. False, after a box,
/// when it could not finish or a stopped change remains; another run then removes the rest.
bool ClearOldData(QObject* owner, Date last_day, ProgressView& progress);
