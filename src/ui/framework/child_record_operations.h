#pragma once

#include <map>
#include <optional>

#include "data/area.h"

/// The mix-in with which a window locks, soft-deletes or changes all children of a master table's current
/// record. The children hold the master's ID in the field `key`, and have a tag of that name. Empty aliases
/// among them are skipped. The window owns the messages.
class ChildRecordOperations {
public:
    using Children = std::vector<Area>;

    virtual ~ChildRecordOperations() = default;

    /// All or nothing, by LockByWalk: a refusal or a No releases the master's record and every lock of the
    /// children before any box. A master's record that was held is taken again by a walk over.
    bool DBChildLock(const Area& master, const QString& key, const Children& children);
    /// One child table, within DBChildLock's walk. After a refusal, what it had locked stays so.
    Result<bool> DBChildLockEx(const Area& master, const QString& key, const Area& child,
                               std::optional<Area>& refused);

    /// Locks, soft-deletes, commits and releases the children. The master's lock stays.
    bool DBChildClear(const Area& master, const QString& key, const Children& children);
    /// Soft-deletes the records that the last lock step took in this table, without committing.
    bool DBChildClearEx(const Area& child, Date date, const QString& time);

    /// Locks, changes, commits and releases the children. A table without the field is only stamped.
    bool DBChildReset(const Area& master, const QString& key, const QString& field, const Value& value,
                      const Children& children);
    /// Changes the records that the last lock step took in this table, without committing.
    bool DBChildResetEx(const Area& child, Date date, const QString& time, const QString& field,
                        const Value& value);

protected:
    // Each is called with the area on the child record concerned.

    /// Before it is locked; false makes the whole lock fail.
    virtual bool DBChildLockExPre(const Area&) { return true; }
    /// When all are locked and none is deleted yet; false cancels the deletion.
    virtual bool DBChildClearPre(const Area&) { return true; }
    /// Just before it is deleted.
    virtual void DBChildClearExEx(const Area&) {}

private:
    /// Goes to each record that the last lock step took and that is still locked; false as soon as `visit`
    /// is.
    bool VisitLocked(const Area& child, const std::function<bool()>& visit);

    std::map<QString, std::vector<table::RecNo>> locked_; ///< by alias
};
