#pragma once

#include "data/area.h"

class QObject;

/// One attempt to lock the current record; the winner's user ID, date and time are stamped into it. A
/// refusal names the holder if `showMessage`. With `checkDeleted` a soft-deleted record is always reported,
/// and refused. A lock that the area already holds succeeds at once.
bool VOCheckRLock(const Area& area, QObject* owner, bool showMessage, bool checkDeleted);
bool CheckRLock(const Area& area, QObject* owner = nullptr, bool showMessage = true);
/// VOCheckRLock with messages that name the table by `subject` ("Alias : M_TRANSA").
bool LockAndStamp(const Area& area, const QString& subject, QObject* owner, bool showMessage,
                  bool checkDeleted);

/// Waits for the lock through `tries` pauses of half a second (0: without limit), then names the holder,
/// and gives false or, with `quit`, ends the program. A soft-deleted record is not waited for.
bool VOCheckRLockEx(const Area& area, QObject* owner, int tries, bool quit, bool checkDeleted);
bool CheckRLockEx(const Area& area, QObject* owner, int tries, bool quit = true);

bool IsRecordLockedByOthers(const Area& area);

/// CheckRLock on the current record for the length of a scope. A lock that the area held before, such as
/// the login lock, is left in place. The holder commits.
///
///     if (RecordLock lock(kMaUang, this); lock) { VOFieldPut(...); VOCommitDB(kMaUang); }
class [[nodiscard]] RecordLock {
public:
    explicit RecordLock(Area area, QObject* owner = nullptr, bool showMessage = true);
    ~RecordLock() noexcept(false);
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    explicit operator bool() const { return held_; }

private:
    Area area_;
    table::RecNo record_;
    bool heldBefore_;
    bool held_;
    int exceptions_ = std::uncaught_exceptions();
};

/// At the end of the scope, releases the record locks that the area took in it, those of appends too.
class [[nodiscard]] LockScope {
public:
    explicit LockScope(Area area);
    ~LockScope() noexcept(false);
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    Area area_;
    std::vector<table::RecNo> heldBefore_;
    int exceptions_ = std::uncaught_exceptions();
};

/// In the place of a user ID: whoever is logged in.
inline constexpr int kActiveUser = -999;

/// Whether the current record carries a deletion date.
bool IsSoftDeleted(const Area& area);

/// Stamps the current record as deleted and sets its delete flag. An empty date means now. The caller
/// holds the lock, and commits.
bool DBDeleteMark(const Area& area, Date date = {}, const QString& time = {}, int user = kActiveUser);
/// Sets the delete flag; returns only on success.
bool VODeleteEx(const Area& area);
/// VODeleteEx with another beginning for its text on the info line.
bool SetDeleteFlag(const Area& area, const QString& retryText);
