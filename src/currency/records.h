#pragma once

#include <functional>

#include "data/area.h"

class QObject;

/// Appends a record, or locks the current one; then has it filled, and stamps, commits and unlocks it.
/// False, after a box, when the append or the lock is refused, or when `fill` gives false (its ID refused):
/// then nothing is written, and a record appended for it is deleted.
bool WriteRecord(const Area& area, QObject* owner, bool is_new, const std::function<bool()>& fill);
/// Locks, soft-deletes, commits and unlocks the current record. False, after a box, when the lock is refused.
bool DeleteRecord(const Area& area, QObject* owner);

/// A user's or currency's ID as it begins a text key.
QString IDKey(const Area& area, const QString& field, int id);
