#pragma once

#include <optional>

#include "data/area.h"
#include "data/position.h"

class QObject;

// A child record holds its master's ID in a key field, and its table has a tag named like that field.

/// A child table, and perhaps its own children: {"M_KURSMA"}, or {"LINES", "ID", "LINE_ID", {{"NOTES"}}}.
struct ChildTable {
    Area area;
    QString keyField = {};      ///< the field here that its own children refer to
    QString childKeyField = {}; ///< the field and tag in which they do
    std::vector<ChildTable> children = {};
};

struct LockedRecords {
    Area area;
    std::vector<table::RecNo> records;
};

/// One element for each visit to a child table, in the order of the visits.
using LockList = std::vector<LockedRecords>;

/// Calls `visit` on each record of `child` whose key field holds `key`. Stops with false when it refuses,
/// or when a move fails: the rest of the children would go unseen. Where another computer's latch keeps
/// the children out, the user is asked as in SeekOrAsk, and No is such a failure; `if_not` ends the
/// question, "this step is not done" when empty.
bool VisitChildren(const Area& child, const QString& key_field, const Value& key,
                   const std::function<bool()>& visit, const QString& if_not = {});
/// VisitChildren for callers that lock the children: each read is tried once, asking nothing, and gives the
/// refusal (InUse) where another computer's latch keeps it out. `visit` gives false or such a refusal too.
/// False when a move fails otherwise, told in a box.
Result<bool> TryVisitChildren(const Area& child, const QString& key_field, const Value& key,
                              const std::function<Result<bool>()>& visit);
/// CheckRLock of the current record within a walk of LockByWalk: a refusal, of a soft-deleted record too,
/// shows nothing yet but is noted in `refused`, and gives false.
bool LockInWalk(const Area& area, std::optional<Area>& refused);
/// Runs `walk`, which locks records by LockInWalk while TryVisitChildren reads, until it has them all. No box
/// waits with one of its locks held, which another computer's work may need: `let_go` first releases all
/// that the walk took. Then a refused lock is told, and gives false; where another computer's latch kept a
/// read out, the user is asked as in TryPastOthersLatch (`area` named, `if_not` saying what No leaves), and
/// Yes walks again from the start, since the children may have changed meanwhile. False, with everything
/// let go of, where the walk fails or the user answers No.
bool LockByWalk(const Area& area, QObject* owner,
                const std::function<Result<bool>(std::optional<Area>& refused)>& walk,
                const std::function<void()>& let_go, const QString& if_not);
/// Writes those of the three change stamps that the table has, for the logged-in user.
void StampChange(const Area& area, Date date, const QString& time);
/// Has `change` work on each child table in turn, all with one date and time, then commits and releases
/// every one of them. False when a commit is refused (VOCommitDB): that table and those after it stay locked
/// and uncommitted.
bool ChangeChildren(const std::vector<Area>& children,
                    const std::function<void(const Area& child, Date, const QString& time)>& change);

/// Locks every child of the master's current record, depth first, and adds them to `locked`, by LockByWalk.
/// A refusal or a No gives false, with the list emptied and its records and the master's current record
/// released before any box.
bool DBChildLockRec(QObject* owner, const Area& master, const QString& key_field,
                    const QString& child_key_field, const std::vector<ChildTable>& children,
                    LockList* locked = nullptr);
/// Releases the master's current record and all those of the list. (Hapus: delete.)
bool DBChildHapusUnlock(const Area& master, const LockList& locked);

/// Locks, soft-deletes or changes all children of a master table's current record, whose key is its field
/// ID. Nothing is written before all of them are locked. Child tables count from 1, in the order added.
class TableChild {
public:
    explicit TableChild(QObject* owner) : owner_(owner) {}
    virtual ~TableChild() = default;

    void TableMaster(const Area& master) { master_ = master; }
    /// The name of the key field, and of its tag, in every child table.
    void TableOrder(const QString& key_field) { key_field_ = key_field; }
    /// An empty alias is ignored.
    void AddTableChild(const Area& child);

    /// By LockByWalk: a refusal or a No releases every lock of the master's and the children's areas before
    /// any box. A master's record that was held is taken again by a walk over.
    bool TableChildLock(const QString& if_not = kStepNotDone.Text());
    void TableUnlockAll();

    /// Locks, soft-deletes, commits and releases the children. The master's locks stay.
    bool TableChildClear();
    /// Soft-deletes the locked records of one child table, without committing.
    bool TableChildClearEx(int child, Date date, const QString& time);

    /// Locks, changes, commits and releases the children. A table without the field is only stamped.
    bool TableChildReset(const QString& field, const Value& value);
    /// Changes the locked records of one child table, without committing.
    bool TableChildResetEx(int child, Date date, const QString& time, const QString& field,
                           const Value& value);

protected:
    // Each is called with the area on the child record concerned.

    /// Before it is locked; false makes the whole lock fail.
    virtual bool TableChildLockPre(const Area&) { return true; }
    /// When all are locked and none is deleted yet; false cancels the deletion.
    virtual bool TableChildClearPre(const Area&) { return true; }
    /// Just before it is deleted.
    virtual void TableChildClearExEx(const Area&) {}

private:
    /// One child table, within TableChildLock's walk.
    Result<bool> TryChildLock(int child, std::optional<Area>& refused);
    bool MayClear();
    /// Has `change` work on each child table with one date and time, then commits and releases them.
    bool ChangeAll(const std::function<void(int child, Date, const QString& time)>& change);

    QObject* owner_;
    Area master_ = "";
    QString key_field_;
    LockList children_;
};
