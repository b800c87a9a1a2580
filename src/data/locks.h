#pragma once

#include <optional>
#include <span>
#include <vector>

#include "data/area.h"

class QObject;

/// One attempt to lock the current record; the winner's user ID, date and time are stamped into it. A
/// refusal names the holder if `show_message`. With `check_deleted` a soft-deleted record is always reported,
/// and refused. A lock that the area already holds succeeds at once.
bool VOCheckRLock(const Area& area, QObject* owner, bool show_message, bool check_deleted);
bool CheckRLock(const Area& area, QObject* owner = nullptr, bool show_message = true);
/// VOCheckRLock with messages that name the table by `subject` ("Alias : M_TRANSA").
bool LockAndStamp(const Area& area, const QString& subject, QObject* owner, bool show_message,
                  bool check_deleted);
/// One attempt of VOCheckRLock that shows nothing; a soft-deleted record, with `check_deleted`, is refused
/// and not held. Where the caller holds other locks, it lets go of them and then tells the refusal by
/// TellLockRefused, the area still on the record: no box waits with a lock that another computer may need.
bool TryLockAndStamp(const Area& area, bool check_deleted);
void TellLockRefused(const Area& area, const QString& subject, QObject* owner, bool check_deleted);

/// Waits for the lock through `tries` pauses of half a second (0: without limit), then names the holder,
/// and gives false. A soft-deleted record is not waited for. Where the user may wait longer, see
/// WaitForRLockOrAsk.
bool VOCheckRLockEx(const Area& area, QObject* owner, int tries, bool check_deleted);
bool CheckRLockEx(const Area& area, QObject* owner, int tries);

/// Waits for the lock as CheckRLockEx does, but shows nothing. Between tries the record is read again, and
/// where another computer's latch keeps that read out, No ends the program.
bool WaitForRLock(const Area& area, QObject* owner, int tries);
/// Likewise, but where another computer's latch keeps a read between tries out, the user is asked as for any
/// read, `if_not` saying what No leaves, and No gives the refusal with nothing more asked.
Result<bool> WaitForRLock(const Area& area, QObject* owner, int tries, const QString& if_not);
/// Waits for the lock as WaitForRLock does, and past the wait asks whether to wait again until the lock is
/// had: No gives false. `if_not` is as for AskToWaitForRLock; a soft-deleted record is told, and false.
/// Where another computer's latch keeps a read between tries out, the user is asked as for any read, `if_not`
/// saying what No leaves, and No gives false with nothing more asked.
bool WaitForRLockOrAsk(const Area& area, QObject* owner, int tries, const QString& if_not,
                       bool check_deleted = true);
/// Asks whether to wait again for the lock of the current record, naming its holder; `if_not`, in the user's
/// language, says what No leaves. True for Yes. A soft-deleted record is told, and false. The caller holds
/// nothing that another computer's work waits for, nor the books.
bool AskToWaitForRLock(const Area& area, QObject* owner, const QString& if_not);

/// Whether the area may write its current record: it has locked the record or the whole table.
bool HoldsLock(const Area& area);
bool IsRecordLockedByOthers(const Area& area);

/// At the end of the scope, releases the record locks that the area took in it, those of appends too.
/// A lock that it held before, such as the login lock, stays.
class [[nodiscard]] LockScope {
public:
    explicit LockScope(Area area);
    ~LockScope() noexcept(false);
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    Area area_;
    std::vector<table::RecNo> held_before_;
};

/// Releases the record locks that the area holds, but for those of `kept`; it stops where the user would not
/// try again (VOUnlockDB).
void UnlockAllBut(const Area& area, std::span<const table::RecNo> kept);

/// CheckRLock on the current record, in a LockScope. The holder commits.
///
///     if (RecordLock lock(kMaUang, this); lock) { VOFieldPut(...); VOCommitDB(kMaUang); }
class [[nodiscard]] RecordLock {
public:
    explicit RecordLock(Area area, QObject* owner = nullptr, bool show_message = true);
    explicit operator bool() const { return held_; }

private:
    LockScope scope_;
    bool held_;
};

/// In the place of a user ID: whoever is logged in.
inline constexpr int kActiveUser = -999;

/// Whether the current record carries a deletion date.
bool IsSoftDeleted(const Area& area);

/// Stamps the current record as deleted and sets its delete flag. An empty date means now. The caller
/// holds the lock, and commits.
bool DBDeleteMark(const Area& area, Date date = {}, const QString& time = {}, int user = kActiveUser);
/// Writes those of the three deletion fields that the table has.
void StampDeletion(const Area& area, Date date, const QString& time, int user = kActiveUser);
/// Sets the delete flag; returns only on success.
bool VODeleteEx(const Area& area);
/// Takes back a record that the caller appended and then could not fill: deleted and committed, it is no
/// reader's record, and a pack drops it.
void DropAppended(const Area& area);
/// VODeleteEx with another beginning for its text on the info line.
bool SetDeleteFlag(const Area& area, const QString& retry_text);

/// Marks the records deleted, so that no pack or reader takes them for data, and commits.
void DeleteAppended(const Area& area, std::span<const table::RecNo> records);
/// Within the books hold: appends `count` blank records, each left locked, asking nobody. Where an append is
/// refused (VOAppend: another computer keeps it out past the hold's wait), it deletes those it appended,
/// and gives none.
std::optional<std::vector<table::RecNo>> AppendInHold(const Area& area, QObject* owner, int count);
