#include "data/child_records.h"

#include "data/db_server.h"
#include "data/position.h"
#include "data/stamp.h"
#include "data/table_access.h"
#include "foundation/globals.h"
#include "platform/system/clock.h"

namespace {

constexpr bool kRetry = true;

} // namespace

bool VisitChildren(const Area& child, const QString& key_field, const Value& key,
                   const std::function<bool()>& visit, const QString& if_not) {
    const QString refused = if_not.isEmpty() ? kStepNotDone.Text() : if_not;
    VOSetOrder(child, key_field);
    const Result<bool> found = SeekOrAsk(child, key, refused);
    if (!found)
        return false;
    if (!*found)
        return true;
    while (!child->Eof() && VOFieldGet(child, key_field) == key) {
        if (!visit() || !SkipOrAsk(child, refused))
            return false;
    }
    return true;
}

void StampChange(const Area& area, Date date, const QString& time) {
    Stamp{Stamp::kChanged, UserActiveGet(), date, time}.Put(area);
}

bool ChangeChildren(const std::vector<Area>& children,
                    const std::function<void(const Area&, Date, const QString&)>& change) {
    const Date date = sys::Today();
    const QString time = sys::Time();
    for (const Area& child : children)
        change(child, date, time);
    for (const Area& child : children) {
        if (!VOCommitDB(child) || !VOUnlockDB(child))
            return false;
    }
    return true;
}

bool DBChildLockRec(QObject* owner, const Area& master, const QString& key_field,
                    const QString& child_key_field, const std::vector<ChildTable>& children,
                    LockList* locked) {
    LockList own_list;
    LockList& list = locked ? *locked : own_list;
    for (const ChildTable& child : children) {
        // An index, because the grandchildren's visits make the list grow.
        const size_t visit = list.size();
        list.push_back({child.area, {}});
        const bool all_locked = VisitChildren(
            child.area, child_key_field, VOFieldGet(master, key_field),
            [&] {
                if (!CheckRLock(child.area, owner) ||
                    !DBChildLockRec(owner, child.area, child.keyField, child.childKeyField, child.children,
                                    &list))
                    return false;
                list[visit].records.push_back(child.area->Record());
                return true;
            },
            kNothingDeleted.Text());
        if (!all_locked) {
            DBChildHapusUnlock(master, list);
            return false;
        }
    }
    return true;
}

bool DBChildHapusUnlock(const Area& master, const LockList& locked) {
    VOUnlockRec(master);
    for (const auto& [area, records] : locked) {
        for (const table::RecNo record : records)
            std::ignore = area->Unlock(record);
    }
    return true;
}

bool DBServer::DBRecordHapus(QObject* owner) {
    if (!CheckRLock(owner))
        return false;
    DeleteMark();
    return VOCommitDB(*this) && UnlockRec();
}

void TableChild::AddTableChild(const Area& child) {
    if (!child.Alias().trimmed().isEmpty())
        children_.push_back({child, {}});
}

bool TableChild::TableChildLock() {
    for (int child = 1; child <= std::ssize(children_); ++child) {
        if (!TableChildLockEx(child)) {
            TableUnlockAll();
            return false;
        }
    }
    return true;
}

bool TableChild::TableChildLockEx(int child) {
    LockedRecords& locked = children_.at(child - 1);
    std::vector<table::RecNo> records;
    const bool all_locked = VisitChildren(locked.area, key_field_, VOFieldGet(master_, "ID"), [&] {
        records.push_back(locked.area->Record());
        return TableChildLockPre(locked.area) && CheckRLock(locked.area, owner_);
    });
    if (all_locked)
        locked.records = std::move(records);
    return all_locked;
}

void TableChild::TableUnlockAll() {
    VOUnlockDB(master_);
    for (const LockedRecords& child : children_)
        VOUnlockDB(child.area);
}

bool TableChild::TableChildClear() {
    if (!TableChildLock())
        return false;
    if (!MayClear()) {
        TableUnlockAll();
        return false;
    }
    return ChangeAll(
        [&](int child, Date date, const QString& time) { TableChildClearEx(child, date, time); });
}

bool TableChild::TableChildClearEx(int child, Date date, const QString& time) {
    const auto& [area, records] = children_.at(child - 1);
    for (const table::RecNo record : records) {
        VOGoto(area, record, kRetry);
        TableChildClearExEx(area);
        DBDeleteMark(area, date, time);
    }
    return true;
}

bool TableChild::TableChildReset(const QString& field, const Value& value) {
    if (!TableChildLock())
        return false;
    return ChangeAll([&](int child, Date date, const QString& time) {
        TableChildResetEx(child, date, time, field, value);
    });
}

bool TableChild::TableChildResetEx(int child, Date date, const QString& time, const QString& field,
                                   const Value& value) {
    const auto& [area, records] = children_.at(child - 1);
    for (const table::RecNo record : records) {
        VOGoto(area, record, kRetry);
        VOFieldPutEx(area, field, value, false);
        StampChange(area, date, time);
    }
    return true;
}

bool TableChild::MayClear() {
    for (const auto& [area, records] : children_) {
        for (const table::RecNo record : records) {
            VOGoto(area, record, kRetry);
            if (!TableChildClearPre(area))
                return false;
        }
    }
    return true;
}

bool TableChild::ChangeAll(const std::function<void(int, Date, const QString&)>& change) {
    std::vector<Area> areas;
    for (const LockedRecords& child : children_)
        areas.push_back(child.area);
    int child = 0;
    return ChangeChildren(areas,
                          [&](const Area&, Date date, const QString& time) { change(++child, date, time); });
}
