#include "data/locks.h"

#include "data/position.h"
#include "data/records.h"
#include "data/stamp.h"
#include "data/users.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/user_interface.h"
#include "platform/system/clock.h"

namespace {

constexpr int kLockPauseMs = 500;

/// Reads the record again either way. Only another's lock is a refusal: a failing disk or a lock that the
/// system cannot take (ENOLCK) is not passed off as one, nor waited for.
bool TryLock(const Area& area) {
    const Status locked = area->LockRecord();
    if (!locked && locked.Error().kind != Failure::InUse)
        RaiseError(locked.Error(), "LockRecord", &*area);
    return bool(locked);
}

/// "Admin 31/12/2025 09:30:00", from the Stamp of that kind. The text only informs, so the name is tried
/// once, asking nothing: where another computer's latch keeps the users out, the user's number stands in for
/// it ("#12").
QString WhoAndWhen(const Area& area, const QString& kind) {
    const QString when = area.Day("TGL_" + kind).ToText() + " " + area.Text("JAM_" + kind);
    const int id = area.Int(kind + "_OLEH");
    return GetUserExOrAsk(id, {}).ValueOr("#" + QString::number(id)) + " " + when;
}

QString DeletedText(const Area& area) {
    if (area.Has("HAPUS_OLEH"))
        return Tr("record telah dihapus oleh : ", "record already deleted by : ") +
               WhoAndWhen(area, Stamp::kDeleted);
    return Tr("record telah dihapus pada tanggal : ", "record already deleted on : ") +
           area.Day("TGL_HAPUS").ToText();
}

QString LockedText(const Area& area) {
    if (!area.Has("KUNCI_OLEH"))
        return "record locked";
    return Tr("record sedang dikunci oleh : ", "record locked by : ") + WhoAndWhen(area, Stamp::kLocked);
}

void StampLock(const Area& area) {
    if (area->Eof() || !area.Has("KUNCI_OLEH"))
        return;
    Stamp{Stamp::kLocked, UserActiveGet(), sys::Today(), sys::Time()}.Put(area);
    // The stamp only informs. A disk that refuses it will refuse the holder's own commit too; what it did not
    // write is dropped, so that letting go of the lock, which writes back first, is not refused for it.
    if (!area->Commit())
        area->DropChanges();
}

/// Whether the lock was had. With `tell`, the last refusal names the holder in a box. Between tries the
/// record is read again; where another computer's latch keeps that read out, `if_not` empty ends the program
/// on No, as for callers that can do nothing else; otherwise No gives the refusal, the user having been asked
/// already.
Result<bool> WaitForLock(const Area& area, QObject* owner, int tries, bool check_deleted, bool tell = true,
                         const QString& if_not = {}) {
    const table::RecNo record = area->Record();
    const QString trying = QString("CheckRLockEx Trying Lock %1 Recno : %2 ").arg(area.Alias()).arg(record);
    for (int refusals = 1; !VOCheckRLock(area, owner, false, check_deleted); ++refusals) {
        if (check_deleted && IsSoftDeleted(area))
            return false;
        MainInfoShow(trying + QString::number(refusals) + " Time(s)");
        if (tries > 0 && refusals > tries)
            return VOCheckRLock(area, owner, tell, check_deleted);
        Delay(kLockPauseMs);
        // Other windows ran meanwhile, and may have moved the area.
        if (if_not.isEmpty())
            VOGoto(area, record, true);
        else
            VU_TRY(GotoOrAsk(area, record, if_not));
    }
    return true;
}

} // namespace

bool HoldsLock(const Area& area) {
    return area->IsFileLocked() || area->IsLocked(area->Record());
}

bool TryLockAndStamp(const Area& area, bool check_deleted) {
    if (HoldsLock(area))
        return true;
    // The record is judged as it is now, not as it was when the area came to it.
    const bool locked = TryLock(area);
    if (check_deleted && IsSoftDeleted(area)) {
        if (locked)
            VOUnlockRec(area);
        return false;
    }
    if (locked)
        StampLock(area);
    return locked;
}

void TellLockRefused(const Area& area, const QString& subject, QObject* owner, bool check_deleted) {
    const QString why = check_deleted && IsSoftDeleted(area) ? DeletedText(area) : LockedText(area);
    BoxError(owner, "[CheckRLock] " + subject + ", " + why + " !" + CallStack(3));
}

bool LockAndStamp(const Area& area, const QString& subject, QObject* owner, bool show_message,
                  bool check_deleted) {
    if (TryLockAndStamp(area, check_deleted))
        return true;
    if (show_message || (check_deleted && IsSoftDeleted(area)))
        TellLockRefused(area, subject, owner, check_deleted);
    return false;
}

bool VOCheckRLock(const Area& area, QObject* owner, bool show_message, bool check_deleted) {
    return LockAndStamp(area, "Alias : " + area.Alias(), owner, show_message, check_deleted);
}

bool CheckRLock(const Area& area, QObject* owner, bool show_message) {
    return VOCheckRLock(area, owner, show_message, true);
}

bool VOCheckRLockEx(const Area& area, QObject* owner, int tries, bool check_deleted) {
    const bool locked = WaitForLock(area, owner, tries, check_deleted).ValueOr(false);
    MainInfoClear();
    return locked;
}

bool CheckRLockEx(const Area& area, QObject* owner, int tries) {
    return VOCheckRLockEx(area, owner, tries, true);
}

bool WaitForRLock(const Area& area, QObject* owner, int tries) {
    const bool locked = WaitForLock(area, owner, tries, true, false).ValueOr(false);
    MainInfoClear();
    return locked;
}

Result<bool> WaitForRLock(const Area& area, QObject* owner, int tries, const QString& if_not) {
    const Result<bool> locked = WaitForLock(area, owner, tries, true, false, if_not);
    MainInfoClear();
    return locked;
}

bool WaitForRLockOrAsk(const Area& area, QObject* owner, int tries, const QString& if_not,
                       bool check_deleted) {
    for (;;) {
        const Result<bool> waited = WaitForLock(area, owner, tries, check_deleted, false, if_not);
        MainInfoClear();
        if (waited.ValueOr(false))
            return true;
        // A deletion has been told already, and no wait brings the record back; a No at another computer's
        // latch has been answered already.
        if (!waited || (check_deleted && IsSoftDeleted(area)) || !AskToWaitForRLock(area, owner, if_not))
            return false;
    }
}

bool AskToWaitForRLock(const Area& area, QObject* owner, const QString& if_not) {
    const QString subject = "Alias : " + area.Alias() + QString(", Recno : %1").arg(area->Record());
    if (IsSoftDeleted(area)) {
        BoxError(owner, "[CheckRLock] " + subject + ", " + DeletedText(area) + " !");
        return false;
    }
    return BoxAsk(owner, Tr("Data sedang dipakai", "The record is in use"),
                  Tr("[CheckRLock] %1, %2 !\n\nKomputer lain sedang memakainya. Tunggu lagi ?\n"
                     "Jika tidak, %3",
                     "[CheckRLock] %1, %2 !\n\nAnother computer is using it. Wait again ?\nIf not, %3")
                      .arg(subject, LockedText(area), if_not),
                  Reply::Yes);
}

bool IsRecordLockedByOthers(const Area& area) {
    if (HoldsLock(area))
        return false;
    if (const Status locked = area->LockRecord(); !locked)
        return locked.Error().kind == Failure::InUse;
    VOUnlockRec(area);
    return false;
}

RecordLock::RecordLock(Area area, QObject* owner, bool show_message)
    : scope_(area), held_(CheckRLock(area, owner, show_message)) {}

LockScope::LockScope(Area area) : area_(std::move(area)), held_before_(area_->LockedRecords()) {}

LockScope::~LockScope() noexcept(false) {
    if (area_.IsOpen())
        UnlockAllBut(area_, held_before_);
}

void UnlockAllBut(const Area& area, std::span<const table::RecNo> kept) {
    for (const table::RecNo record : area->LockedRecords()) {
        // Refused on the user's word, the write waits in the buffer with the locks, and nothing more is
        // asked.
        if (std::ranges::find(kept, record) == kept.end() && !VOUnlockDB(area, record))
            return;
    }
}

bool IsSoftDeleted(const Area& area) {
    return !VOFieldGetEx(area, "TGL_HAPUS", false).IsEmpty();
}

bool DBDeleteMark(const Area& area, Date date, const QString& time, int user) {
    if (date.IsEmpty())
        StampDeletion(area, sys::Today(), sys::Time(), user);
    else
        StampDeletion(area, date, time, user);
    return VODeleteEx(area);
}

void StampDeletion(const Area& area, Date date, const QString& time, int user) {
    Stamp{Stamp::kDeleted, user == kActiveUser ? UserActiveGet() : user, date, time}.Put(area);
}

bool VODeleteEx(const Area& area) {
    return SetDeleteFlag(area, "VODelete Trying Delete");
}

void DropAppended(const Area& area) {
    VODeleteEx(area);
    VOCommitDB(area);
}

bool SetDeleteFlag(const Area& area, const QString& retry_text) {
    for (int refusals = 1;; ++refusals) {
        const Status deleted = area->Delete();
        if (deleted)
            break;
        MainInfoShow(QString("%1 Recno : %2 %3 time(s)").arg(retry_text).arg(area->Record()).arg(refusals));
        RaiseRetryableError(deleted.Error(), "Delete", &*area);
    }
    MainInfoClear();
    return true;
}

void DeleteAppended(const Area& area, std::span<const table::RecNo> records) {
    for (const table::RecNo record : records) {
        VOGoto(area, record, true);
        VODeleteEx(area);
    }
    VOCommitDB(area);
}

std::optional<std::vector<table::RecNo>> AppendInHold(const Area& area, QObject* owner, int count) {
    std::vector<table::RecNo> appended;
    while (std::ssize(appended) < count) {
        if (!VOAppend(area, owner)) {
            DeleteAppended(area, appended);
            return std::nullopt;
        }
        appended.push_back(area->Record());
    }
    return appended;
}
