#pragma once

#include "data/area.h"
#include "foundation/error_handler.h"
#include "foundation/language.h"

class QObject;

/// Runs `step` as TryInHold does until no other computer's latch keeps it out, and gives its last status;
/// any other refusal at once. Within the books hold the refusal gives the unit up (UnitGivenUp). Elsewhere a
/// box asks whether to try again, `if_not` saying in the user's language what No leaves; No gives the
/// refusal, and the caller does nothing more of that step.
Status TryPastOthersLatch(const Area& area, const QString& what, const QString& if_not,
                          const std::function<Status()>& step);
/// What No leaves where the caller cannot do without the step: the error report then ends the program.
inline const Bilingual kLatchEndsProgram = {"program berhenti.", "the program ends."};
/// The value of a read asked with kLatchEndsProgram, for callers that can do nothing sound without it: a
/// refusal goes to the error report (`call` naming the step), which ends the program.
template <class T>
T Needed(const Area& area, Result<T> read, const char* call) {
    if (!read)
        RaiseError(read.Error(), call, &*area);
    return *read;
}
/// How many times the user has answered No there; a scope that sees it grow knows its step was dropped.
int LatchRefusalsAnswered();

/// The number of the last record, counting what others have appended. Kept out by another computer's latch,
/// it asks as TryPastOthersLatch does, No ending the program.
table::RecNo RecordCount(const Area& area);
/// The same, where the caller can do without it: No gives the refusal.
Result<table::RecNo> RecordCountOrAsk(const Area& area, const QString& if_not);

/// What DBF_VLD holds in every record that the program appended.
inline const QString kAppendMark = "MTST";

/// Appends a blank record, which stays locked until the caller has filled, committed and unlocked it.
/// A refusal shows a box; with `retry` it is tried until it succeeds. `release_locks` first releases the
/// locks that the area holds. Within the books hold nothing asks: another's append is waited for a
/// bounded time, and a refusal then gives false, or with `retry` ends the program, the hold let go first.
bool VOAppend(const Area& area, QObject* owner = nullptr, bool release_locks = false, bool retry = false);
/// One attempt of VOAppend, which shows nothing: the caller tells the refusal, InUse where another computer
/// keeps the end of the table.
Status TryAppend(const Area& area, bool release_locks = false);
/// VOAppend for a caller that can stop its step: another computer's latch is asked about as in
/// TryPastOthersLatch, `if_not` saying what No leaves, and what no wait mends is told after one more try.
/// Whether the record was appended.
bool AppendOrAsk(const Area& area, QObject* owner, const QString& if_not);

// A field that must exist and does not, or a value that it cannot take, ends the program.

/// A character field comes padded to its length; Area has typed, trimmed forms of this.
Value VOFieldGet(const Area& area, const QString& field);
Value VOFieldGetEx(const Area& area, const QString& field, bool must_exist, const Value& fallback = {});
/// Reads a character field without conversion.
QByteArray VOFieldGetBytes(const Area& area, const QString& field);

/// Gives the value, or nil when nothing was written. In a shared table the caller holds the lock.
Value VOFieldPut(const Area& area, const QString& field, const Value& value);
Value VOFieldPutEx(const Area& area, const QString& field, const Value& value, bool must_exist);
/// VOFieldPut of each pair: VOFieldsPut(kMaUang, {{"KODE", "USD"}, {"UNIT", 1}}).
void VOFieldsPut(const Area& area, std::initializer_list<std::pair<QString, Value>> values);
/// Writes a character field without conversion.
void VOFieldPutBytes(const Area& area, const QString& field, QByteArrayView bytes);

int VOFieldLen(const Area& area, const QString& field);
/// "99,999,999,999.99" for a number of length 14 with 2 decimals; empty for other types.
QString VOFieldPicture(const Area& area, const QString& field);
QString VOFieldPictureEx(const Area& area, int position);

// These write the record buffer first. Another computer's latch that keeps it out is asked about as in
// TryPastOthersLatch: No gives false with the locks as they were, and the caller stores nothing more of that
// work. The buffer then reads as it was put, but what it had not written is dropped: no later move writes it.
// Ten other refusals end the program. Writers commit before they unlock.

bool VOCommitDB(const Area& area);
/// VOCommitDB, its question saying `if_not` of what No leaves, where that is more than an unsaved record.
bool CommitOrAsk(const Area& area, const QString& if_not);
/// VOCommitDB within a unit of writing (see BooksHold): any refusal gives the unit up, the user's No too
/// where a box let go of the hold meanwhile.
void CommitInUnit(const Area& area);
bool VOUnlockRec(const Area& area);
/// Without a record, all the area's locks.
bool VOUnlockDB(const Area& area, std::optional<table::RecNo> record = {});
