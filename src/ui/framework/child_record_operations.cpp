#include "ui/framework/child_record_operations.h"

#include <QObject>

#include "data/child_records.h"
#include "data/locks.h"
#include "data/position.h"
#include "data/table_access.h"

namespace {

std::vector<Area> Named(std::vector<Area> children) {
    std::erase_if(children, [](const Area& child) { return child.Alias().trimmed().isEmpty(); });
    return children;
}

} // namespace

bool ChildRecordOperations::DBChildLock(const Area& master, const QString& key, const Children& children) {
    const Children named = Named(children);
    // Where the caller held the master's record, a walk over takes it again.
    const bool master_held = HoldsLock(master);
    return LockByWalk(
        master, dynamic_cast<QObject*>(this),
        [&](std::optional<Area>& refused) -> Result<bool> {
            if (master_held && !LockInWalk(master, refused))
                return false;
            for (const Area& child : named) {
                if (const Result<bool> locked = DBChildLockEx(master, key, child, refused);
                    !locked || !*locked)
                    return locked;
            }
            return true;
        },
        [&] {
            VOUnlockRec(master);
            std::ranges::for_each(named, [](const Area& area) { VOUnlockDB(area); });
        },
        kStepNotDone.Text());
}

Result<bool> ChildRecordOperations::DBChildLockEx(const Area& master, const QString& key, const Area& child,
                                                  std::optional<Area>& refused) {
    std::vector<table::RecNo>& records = locked_[child->Alias()] = {};
    return TryVisitChildren(child, key, VOFieldGet(master, "ID"), [&]() -> Result<bool> {
        if (!DBChildLockExPre(child) || !LockInWalk(child, refused)) {
            return false;
        }
        records.push_back(child->Record());
        return true;
    });
}

bool ChildRecordOperations::VisitLocked(const Area& child, const std::function<bool()>& visit) {
    return std::ranges::all_of(locked_[child->Alias()], [&](table::RecNo record) {
        VOGoto(child, record, /*retry=*/true);
        return !HoldsLock(child) || visit();
    });
}

bool ChildRecordOperations::DBChildClear(const Area& master, const QString& key, const Children& children) {
    const Children named = Named(children);
    if (!DBChildLock(master, key, named)) {
        return false;
    }
    const auto may_clear = [this](const Area& child) {
        return VisitLocked(child, [&] { return DBChildClearPre(child); });
    };
    if (!std::ranges::all_of(named, may_clear)) {
        VOUnlockDB(master);
        std::ranges::for_each(named, [](const Area& child) { VOUnlockDB(child); });
        return false;
    }
    return ChangeChildren(named, std::bind_front(&ChildRecordOperations::DBChildClearEx, this));
}

bool ChildRecordOperations::DBChildClearEx(const Area& child, Date date, const QString& time) {
    return VisitLocked(child, [&] {
        DBChildClearExEx(child);
        DBDeleteMark(child, date, time);
        return true;
    });
}

bool ChildRecordOperations::DBChildReset(const Area& master, const QString& key, const QString& field,
                                         const Value& value, const Children& children) {
    if (!DBChildLock(master, key, children)) {
        return false;
    }
    return ChangeChildren(Named(children), [&](const Area& child, Date date, const QString& time) {
        DBChildResetEx(child, date, time, field, value);
    });
}

bool ChildRecordOperations::DBChildResetEx(const Area& child, Date date, const QString& time,
                                           const QString& field, const Value& value) {
    return VisitLocked(child, [&] {
        VOFieldPutEx(child, field, value, /*must_exist=*/false);
        StampChange(child, date, time);
        return true;
    });
}
