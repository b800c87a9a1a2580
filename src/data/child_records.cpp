#include "data/child_records.h"

#include "data/db_server.h"
#include "data/locks.h"
#include "data/position.h"
#include "data/stamp.h"
#include "data/table_access.h"
#include "foundation/globals.h"
#include "platform/system/clock.h"

namespace {

constexpr bool kRetry = true;

/// The walk of both visits: `if_not` empty tries each read once, asking nothing, and gives the refusal.
Result<bool> WalkChildren(const Area& child, const QString& key_field, const Value& key,
                          const std::function<Result<bool>()>& visit, const QString& if_not) {
    VOSetOrder(child, key_field);
    const Result<bool> found = SeekOrAsk(child, key, if_not);
    if (!found || !*found)
        return found ? Result<bool>(true) : found;
    while (!child->Eof() && VOFieldGet(child, key_field) == key) {
        if (const Result<bool> visited = visit(); !visited || !*visited)
            return visited;
        if (const Status moved = SkipOrAsk(child, if_not); !moved)
            return moved.Error().kind == Failure::InUse ? Result<bool>(moved.Error()) : false;
    }
    return true;
}

} // namespace

Result<bool> TryVisitChildren(const Area& child, const QString& key_field, const Value& key,
                              const std::function<Result<bool>()>& visit) {
    return WalkChildren(child, key_field, key, visit, {});
}

bool LockInWalk(const Area& area, std::optional<Area>& refused) {
    if (TryLockAndStamp(area, true))
        return true;
    refused = area;
    return false;
}

bool LockByWalk(const Area& area, QObject* owner,
                const std::function<Result<bool>(std::optional<Area>& refused)>& walk,
                const std::function<void()>& let_go, const QString& if_not) {
    bool locked = false;
    std::optional<Area> refused;
    const Status walked = TryPastOthersLatch(area, "read the records to lock", if_not, [&]() -> Status {
        refused.reset();
        const Result<bool> all = walk(refused);
        // Before any box: the question below, or the refusal's.
        if (!all || !*all)
            let_go();
        VU_TRY(all);
        locked = *all;
        return {};
    });
    if (refused)
        TellLockRefused(*refused, "Alias : " + refused->Alias(), owner, true);
    return walked && locked;
}

bool VisitChildren(const Area& child, const QString& key_field, const Value& key,
                   const std::function<bool()>& visit, const QString& if_not) {
    return WalkChildren(
               child, key_field, key, [&]() -> Result<bool> { return visit(); },
               if_not.isEmpty() ? kStepNotDone.Text() : if_not)
        .ValueOr(false);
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

namespace {

/// The depth-first walk of DBChildLockRec, adding to `list`.
Result<bool> TryLockChildren(const Area& master, const QString& key_field, const QString& child_key_field,
                             const std::vector<ChildTable>& children, LockList& list,
                             std::optional<Area>& refused) {
    for (const ChildTable& child : children) {
        // An index, because the grandchildren's visits make the list grow.
        const size_t visit = list.size();
        list.push_back({child.area, {}});
        const Result<bool> all_locked = TryVisitChildren(
            child.area, child_key_field, VOFieldGet(master, key_field), [&]() -> Result<bool> {
                if (!LockInWalk(child.area, refused))
                    return false;
                const Result<bool> below = TryLockChildren(child.area, child.keyField, child.childKeyField,
                                                           child.children, list, refused);
                if (below && *below)
                    list[visit].records.push_back(child.area->Record());
                else
                    VOUnlockRec(child.area); // locked above, but not listed yet
                return below;
            });
        if (!all_locked || !*all_locked)
            return all_locked;
    }
    return true;
}

} // namespace

bool DBChildLockRec(QObject* owner, const Area& master, const QString& key_field,
                    const QString& child_key_field, const std::vector<ChildTable>& children,
                    LockList* locked) {
    LockList own_list;
    LockList& list = locked ? *locked : own_list;
    return LockByWalk(
        master, owner,
        [&](std::optional<Area>& refused) {
            return TryLockChildren(master, key_field, child_key_field, children, list, refused);
        },
        [&] {
            DBChildHapusUnlock(master, list);
            list.clear();
        },
        kNothingDeleted.Text());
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

bool TableChild::TableChildLock(const QString& if_not) {
    // Where the caller held the master's record, a walk over takes it again.
    const bool master_held = HoldsLock(master_);
    return LockByWalk(
        master_, owner_,
        [&](std::optional<Area>& refused) -> Result<bool> {
            if (master_held && !LockInWalk(master_, refused))
                return false;
            for (int child = 1; child <= std::ssize(children_); ++child) {
                if (const Result<bool> locked = TryChildLock(child, refused); !locked || !*locked)
                    return locked;
            }
            return true;
        },
        [&] { TableUnlockAll(); }, if_not);
}

Result<bool> TableChild::TryChildLock(int child, std::optional<Area>& refused) {
    LockedRecords& locked = children_.at(child - 1);
    locked.records.clear();
    std::vector<table::RecNo> records;
    const Result<bool> all_locked =
        TryVisitChildren(locked.area, key_field_, VOFieldGet(master_, "ID"), [&]() -> Result<bool> {
            records.push_back(locked.area->Record());
            return TableChildLockPre(locked.area) && LockInWalk(locked.area, refused);
        });
    if (all_locked && *all_locked)
        locked.records = std::move(records);
    return all_locked;
}

void TableChild::TableUnlockAll() {
    VOUnlockDB(master_);
    for (const LockedRecords& child : children_)
        VOUnlockDB(child.area);
}

bool TableChild::TableChildClear() {
    if (!TableChildLock(kNothingDeleted.Text()))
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
    if (!TableChildLock(kNothingSavedYet.Text()))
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
