#pragma once

#include "data/area.h"

class QObject;

// A move that the engine refuses shows a box and gives false.

bool VOGoTop(const Area& area);
bool VOGoBottom(const Area& area);
bool VOSkip(const Area& area, int count = 1);
/// With `retry` it returns only on success: a record that does not exist ends the program.
bool VOGoto(const Area& area, table::RecNo record, bool retry = false);

/// Whether the key was found; nil and "" never are. An exact seek needs the whole key, padded to its
/// width: landing on a different key counts as a damaged index and ends the program.
bool VOSeek(const Area& area, const Value& key, bool soft = false, bool restore_position = false);
bool VOSeekEx(const Area& area, const Value& key, bool soft, bool restore_position, bool last);
/// Leaves the area as a seek does that found nothing.
bool VOSeekFailed(const Area& area);

/// VOGoto, but a soft-deleted record is reported and gives false.
bool VOGotoNoDelete(const Area& area, QObject* owner, table::RecNo record, bool retry = false);

/// The key under which a list row holds the number of the record it shows.
inline const QString kRecNoKey = "RECNO";

/// VOGotoNoDelete to the record number that a list row holds; a row without one is reported.
bool GotoListedRecord(const Area& area, QObject* owner, const Value& record, bool retry);

/// A row is anything that has `Value GetValue(key) const`.
template <class Row>
bool VOGotoLVEx(const Area& area, QObject* owner, const Row& row, const QString& key, bool retry = false) {
    return GotoListedRecord(area, owner, row.GetValue(key), retry);
}

template <class Row>
bool VOGotoLV(const Area& area, QObject* owner, const Row& row, bool retry = false) {
    return VOGotoLVEx(area, owner, row, kRecNoKey, retry);
}

/// How many keys the tag holds. Order and position stay.
int VOOrderKeyCount(const Area& area, const QString& tag);

/// Visits every record of the controlling order and leaves the area at its end. False when a move failed.
bool ForEachRecord(const Area& area, const std::function<void()>& visit);

/// Puts the controlling order and the position back at the end of the scope, if the area is still open.
class [[nodiscard]] PositionGuard {
public:
    explicit PositionGuard(Area area);
    /// Also makes `tag` control until then.
    PositionGuard(Area area, const QString& tag);
    ~PositionGuard() noexcept(false);
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;

private:
    Area area_;
    int order_;
    table::RecNo record_;
    bool at_end_;
};

/// While it lives, moves and seeks in all work areas stop on deleted records too.
class [[nodiscard]] DeletedShown {
public:
    DeletedShown() { table::SetHideDeleted(false); }
    ~DeletedShown() { table::SetHideDeleted(were_hidden_); }
    DeletedShown(const DeletedShown&) = delete;
    DeletedShown& operator=(const DeletedShown&) = delete;

private:
    bool were_hidden_ = table::HidesDeleted();
};
