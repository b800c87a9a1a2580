#include "ui/framework/child_record_operations.h"

#include <QObject>

#include "data/child_records.h"
#include "data/table_access.h"

namespace {

std::vector<Area> Named(std::vector<Area> children) {
    std::erase_if(children, [](const Area& child) { return child.Alias().trimmed().isEmpty(); });
    return children;
}

} // namespace

bool ChildRecordOperations::DBChildLock(const Area& master, const QString& key, const Children& children) {
    Children tried;
    for (const Area& child : Named(children)) {
        tried.push_back(child);
        if (!DBChildLockEx(master, key, child)) {
            VOUnlockRec(master);
            std::ranges::for_each(tried, [](const Area& area) { VOUnlockDB(area); });
            return false;
        }
    }
    return true;
}

bool ChildRecordOperations::DBChildLockEx(const Area& master, const QString& key, const Area& child) {
    std::vector<table::RecNo>& records = locked_[child->Alias()] = {};
    return VisitChildren(child, key, VOFieldGet(master, "ID"), [&] {
        if (!DBChildLockExPre(child) || !CheckRLock(child, dynamic_cast<QObject*>(this))) {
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
