#pragma once

#include "data/area.h"
#include "foundation/language.h"

class QObject;

// A move that the engine refuses shows a box and gives false.

bool VOGoTop(const Area& area);
bool VOGoBottom(const Area& area);
bool VOSkip(const Area& area, int count = 1);
/// With `retry` it returns only on success: a record that does not exist ends the program.
bool VOGoto(const Area& area, table::RecNo record, bool retry = false);

/// Whether the key was found; nil and "" never are. An exact seek needs the whole key, padded to its
/// width: landing on a different key counts as a damaged index and ends the program. Kept out by another
/// computer's latch past its wait, it asks as TryPastOthersLatch does, No ending the program: for callers
/// that can do nothing sound without the answer. The others use SeekOrAsk.
bool VOSeek(const Area& area, const Value& key, bool soft = false, bool restore_position = false);
bool VOSeekEx(const Area& area, const Value& key, bool soft, bool restore_position, bool last);

// The reads below are for callers that can stop their step. Kept out by another computer's latch past its
// wait, they ask as TryPastOthersLatch does, `if_not` saying what No leaves; No gives the refusal (InUse)
// with the area where it was, and the caller does nothing more of that step: it writes nothing, and its
// window stays open with what the user keyed. `if_not` empty tries once, asking nothing, and gives the
// refusal: for callers that let go of their locks before they ask. Other failures go as in the forms that
// end the program.

/// What No leaves where the caller only drops the step at hand.
inline const Bilingual kStepNotDone = {"langkah ini tidak dijalankan.", "this step is not done."};
/// Where the step is a save or a deletion.
inline const Bilingual kNothingSavedYet = {"data tetap belum tersimpan.", "nothing is saved yet."};
inline const Bilingual kNothingDeleted = {"tidak ada yang dihapus.", "nothing is deleted."};
/// Where a list's rows are read.
inline const Bilingual kListStays = {"daftar tetap seperti tadi, tidak dibaca ulang.",
                                     "the list stays as it was, not read again."};
/// What a list's title ends in while its rows were not read whole.
inline const Bilingual kListNotRead = {"tidak terbaca, komputer lain sedang menulis",
                                       "not read, another computer is writing"};

/// VOSeekEx; whether the key was found. With `restore_position`, a refused return leaves the area on what
/// the seek found and gives the refusal too.
Result<bool> SeekOrAsk(const Area& area, const Value& key, const QString& if_not, bool soft = false,
                       bool restore_position = false, bool last = false);
/// VOOrderKeyCount.
Result<int> OrderKeyCountOrAsk(const Area& area, const QString& tag, const QString& if_not);
/// VOSkip. A failure other than the refusal has been told in a box, and is given too.
Status SkipOrAsk(const Area& area, const QString& if_not, int count = 1);
/// VOGoTop and VOGoBottom, likewise.
Status GoTopOrAsk(const Area& area, const QString& if_not);
Status GoBottomOrAsk(const Area& area, const QString& if_not);
/// VOGoto with `retry`: the record is read again even where the area stands on it. A record that does not
/// exist ends the program.
Status GotoOrAsk(const Area& area, table::RecNo record, const QString& if_not);
/// GotoListedRecord with `retry`, by GotoOrAsk: whether it stands on the row's record, a row without a
/// record number or on a deleted record reported.
Result<bool> GotoListedRecordOrAsk(const Area& area, QObject* owner, const Value& record,
                                   const QString& if_not);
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

/// How many keys the tag holds. Order and position stay. Kept out by another computer's latch, No ends
/// the program; see OrderKeyCountOrAsk.
int VOOrderKeyCount(const Area& area, const QString& tag);

/// Visits every record of the controlling order and leaves the area at its end. False when a move failed.
bool ForEachRecord(const Area& area, const std::function<void()>& visit);

/// Puts the controlling order and the position back at the end of the scope, if the area is still open.
/// Where another computer's latch keeps the return out, the user is asked as for any step; No, or a No
/// answered within the scope already (the step it guards was dropped), which is then not asked again,
/// leaves the area on the record where the scope left it, in the order it had; so does a scope left by
/// an exception, which asks nothing on its way. Those who write go to
/// their record themselves, so nothing is written elsewhere for it.
class [[nodiscard]] PositionGuard {
public:
    explicit PositionGuard(Area area);
    /// Also makes `tag` control until then.
    PositionGuard(Area area, const QString& tag);
    ~PositionGuard() noexcept(false);
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;
    /// Leaves the area where it is at the end of the scope, in the order it has then.
    void Release() { released_ = true; }
    /// The step it guards was dropped without a question, a read tried once having been refused: the return
    /// tries once too, asking nothing, as after a No.
    void Dropped() { dropped_ = true; }

private:
    Area area_;
    int order_;
    table::RecNo record_;
    bool at_end_;
    int refusals_;
    int exceptions_;
    bool released_ = false;
    bool dropped_ = false;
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
