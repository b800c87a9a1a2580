#include "data/position.h"

#include <exception>

#include "data/books_hold.h"
#include "data/locks.h"
#include "data/open.h"
#include "data/records.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "platform/table/index_damage.h"

namespace {

/// The engine's answer. A damaged index goes to the error handler, which has it rebuilt.
bool Moved(const Area& area, const Status& status) {
    if (!status && table::IsIndexDamage(status.Error()))
        RaiseError(status.Error(), "Move", &*area);
    return bool(status);
}

/// Runs a move, asking while another computer's latch keeps it out; `if_not` empty tries once, asking
/// nothing.
Status Move(const Area& area, const QString& what, const std::function<Status()>& move,
            const QString& if_not = kStepNotDone.Text()) {
    return if_not.isEmpty() ? TryInHold(move) : TryPastOthersLatch(area, what, if_not, move);
}

/// The answer, or, when another computer's latch kept the read out and the user answered No, the refusal.
/// Any other failure goes to the error handler.
template <class T>
Result<T> Read(const Area& area, const Status& status, const char* call, T value) {
    if (status)
        return value;
    if (status.Error().kind != Failure::InUse)
        RaiseError(status.Error(), call, &*area);
    return status.Error();
}

/// The record buffer written back, then `move`.
Status AfterWriteBack(const Area& area, const std::function<Status()>& move) {
    Status step = area->Skip(0);
    return step ? move() : step;
}

/// Writing back the record it leaves, and reading, wait for another's write. A move to another record writes
/// it back too, and reads only the record it reaches.
Status GoToRecord(const Area& area, table::RecNo record) {
    Status step = area->Record() != record && !area->Eof() ? area->GoTo(record) : area->Skip(0);
    if (step && area->Record() != record)
        step = area->GoTo(record);
    return step;
}

/// A refusal that the user was asked about has been told.
bool MoveFailed(const Area& area, const Status& status, const QString& call, const QString& call_stack) {
    if (status || status.Error().kind != Failure::InUse)
        BoxError(nullptr, "Function " + call + " failed, alias : " + area.Alias() + call_stack);
    return false;
}

/// The end of file is returned to as such: its number may be another process's new record by now. Gives the
/// refusal of another computer's latch that the user answered No to; `if_not` empty tries once, asking
/// nothing. A record that no longer exists ends the program.
Status ReturnTo(const Area& area, table::RecNo record, bool at_end, const QString& if_not) {
    const std::function<Status()> step = [&] { return at_end ? area->GoTo(0) : GoToRecord(area, record); };
    const QString what = at_end ? QString("go to the end") : QString("go to record %1").arg(record);
    const Status moved = Move(area, what, step, if_not);
    if (!Moved(area, moved) && moved.Error().kind != Failure::InUse)
        RaiseError(moved.Error(), at_end ? "GoTo" : "VODBGoto", &*area);
    if (moved && !at_end && area->Record() != record) {
        MoveFailed(area, moved, QString("VODBGoto(%1)").arg(record), CallStack());
        VOQuit(); // There is no such record, so no further try can succeed.
    }
    return moved;
}

QString WithLength(const Value& key) {
    const QString text = key.ToText();
    return RTrim(text) + " Len: " + QString::number(text.size());
}

/// A key that does not match its record marks a damaged index, which the next start builds again. If that has
/// been done and the keys still do not match, the damage is in the table.
void QuitUnlessOnKey(const Area& area, const Value& sought) {
    const Result<Value> found = area->KeyValue();
    if (!found)
        RaiseError(found.Error(), "KeyValue", &*area);
    if (*found == sought)
        return;
    const QString index = area->IndexPath();
    const bool built_anew = IndexesBuiltGet().contains(index, Qt::CaseInsensitive);
    const Failure damage{Failure::Damaged, "The keys do not match their records",
                         built_anew ? area->Path() : index};
    const QStringList lines = {
        Tr("File Index Rusak/Korup !!! ", "Index File Corrupt !!! "),
        Tr("Nama File : ", "File Name : ") + sys::Shown(index),
        Tr("Nilai Dicari  : ", "Seek Value  : ") + WithLength(sought),
        Tr("Record Ketemu : #", "Seek Found  : #") + QString::number(area->Record()),
        Tr("Nama Order    : ", "Order Name  : ") + area->OrderName(),
        Tr("Nilai Order   : ", "Order Value : ") + WithLength(*found),
        "",
        WhatToDo(damage),
    };
    BoxError(nullptr, lines.join("\r\n") + CallStack(3));
    RebuildIndexAtNextStart(index);
}

} // namespace

bool VOGoTop(const Area& area) {
    return bool(GoTopOrAsk(area, kStepNotDone.Text()));
}

bool VOGoBottom(const Area& area) {
    return bool(GoBottomOrAsk(area, kStepNotDone.Text()));
}

bool VOSkip(const Area& area, int count) {
    const Status status = Move(area, "skip", [&] { return area->Skip(count); });
    return Moved(area, status) || MoveFailed(area, status, "VODBSkip()", CallStackEx());
}

Status SkipOrAsk(const Area& area, const QString& if_not, int count) {
    const Status status = Move(
        area, "skip", [&] { return area->Skip(count); }, if_not);
    if (!Moved(area, status))
        MoveFailed(area, status, "VODBSkip()", CallStackEx());
    return status;
}

Status GoTopOrAsk(const Area& area, const QString& if_not) {
    const Status status = Move(
        area, "go to the top", [&] { return AfterWriteBack(area, [&] { return area->GoTop(); }); }, if_not);
    if (!Moved(area, status))
        MoveFailed(area, status, "VODBGoTop()", CallStack());
    return status;
}

Status GoBottomOrAsk(const Area& area, const QString& if_not) {
    const Status status = Move(
        area, "go to the bottom", [&] { return AfterWriteBack(area, [&] { return area->GoBottom(); }); },
        if_not);
    if (!Moved(area, status))
        MoveFailed(area, status, "VODBGoBottom()", CallStackEx());
    return status;
}

Status GotoOrAsk(const Area& area, table::RecNo record, const QString& if_not) {
    return ReturnTo(area, record, false, if_not);
}

bool VOGoto(const Area& area, table::RecNo record, bool retry) {
    for (;;) {
        const Status status = Move(
            area, QString("go to record %1").arg(record), [&] { return GoToRecord(area, record); },
            (retry ? kLatchEndsProgram : kStepNotDone).Text());
        const bool moved = Moved(area, status);
        if (moved && area->Record() == record)
            return true;
        const QString call = QString("VODBGoto(%1)").arg(record);
        if (!moved && status.Error().kind == Failure::InUse) {
            if (!retry)
                return false;
            RaiseError(status.Error(), call, &*area);
        }
        MoveFailed(area, status, call, CallStack());
        if (!retry)
            return false;
        if (moved) // There is no such record, so no further try can succeed.
            VOQuit();
    }
}

bool VOSeek(const Area& area, const Value& key, bool soft, bool restore_position) {
    return VOSeekEx(area, key, soft, restore_position, false);
}

bool VOSeekEx(const Area& area, const Value& key, bool soft, bool restore_position, bool last) {
    return Needed(area, SeekOrAsk(area, key, kLatchEndsProgram.Text(), soft, restore_position, last), "Seek");
}

Result<bool> SeekOrAsk(const Area& area, const Value& key, const QString& if_not, bool soft,
                       bool restore_position, bool last) {
    const table::RecNo record = area->Record();
    const bool at_end = area->Eof();

    const auto seek = [&] { return area->Seek(key, {soft, last}); };
    if (key.IsNil() || key == Value(""))
        VOSeekFailed(area);
    else if (const Status sought = Move(area, "seek", seek, if_not); !sought)
        return Read(area, sought, "Seek", false); // a refused seek has not moved

    const bool found = area->Found();
    if (found && !soft)
        QuitUnlessOnKey(area, key);
    if (restore_position)
        VU_TRY(ReturnTo(area, record, at_end, if_not));
    return found;
}

bool VOSeekFailed(const Area& area) {
    VOGoBottom(area);
    VOSkip(area);
    area->SetFound(false);
    return true;
}

namespace {

/// Whether the record the area stands on is there to use; a deleted one is reported.
bool NotDeleted(const Area& area, QObject* owner) {
    if (!IsSoftDeleted(area))
        return true;
    BoxError(owner, QString("[VOGotoNoDelete] Record already deleted (%1) !").arg(area->Record()));
    return false;
}

/// Whether a list row's value is a record number; one that is not is reported.
bool IsRecordNumber(QObject* owner, const Value& record) {
    if (record.IsNumber() && !record.IsEmpty())
        return true;
    BoxError(owner, "[VOGotoLVEx] Failed getting record number - ListView !" + CallStack());
    return false;
}

} // namespace

bool VOGotoNoDelete(const Area& area, QObject* owner, table::RecNo record, bool retry) {
    return VOGoto(area, record, retry) && NotDeleted(area, owner);
}

bool GotoListedRecord(const Area& area, QObject* owner, const Value& record, bool retry) {
    return IsRecordNumber(owner, record) && VOGotoNoDelete(area, owner, record.AsInt(), retry);
}

Result<bool> GotoListedRecordOrAsk(const Area& area, QObject* owner, const Value& record,
                                   const QString& if_not) {
    if (!IsRecordNumber(owner, record))
        return false;
    VU_TRY(GotoOrAsk(area, record.AsInt(), if_not));
    return NotDeleted(area, owner);
}

int VOOrderKeyCount(const Area& area, const QString& tag) {
    return Needed(area, OrderKeyCountOrAsk(area, tag, kLatchEndsProgram.Text()), "KeyPosition");
}

Result<int> OrderKeyCountOrAsk(const Area& area, const QString& tag, const QString& if_not) {
    const PositionGuard guard(area, tag);
    int position = 0;
    const Status counted = Move(
        area, "count keys",
        [&]() -> Status {
            // Read first where it stands, so that another's latch keeps the count out before it moves.
            VU_TRY(area->Skip(0));
            VU_TRY(area->GoBottom());
            const Result<int> at = area->KeyPosition();
            VU_TRY(at);
            position = *at;
            return {};
        },
        if_not);
    return Read(area, counted, "KeyPosition", position);
}

bool ForEachRecord(const Area& area, const std::function<void()>& visit) {
    bool moved = VOGoTop(area);
    while (moved && !area->Eof()) {
        visit();
        moved = VOSkip(area);
    }
    return moved;
}

PositionGuard::PositionGuard(Area area)
    : area_(std::move(area)),
      order_(area_->Order()),
      record_(area_->Record()),
      at_end_(area_->Eof()),
      refusals_(LatchRefusalsAnswered()),
      exceptions_(std::uncaught_exceptions()) {}

PositionGuard::PositionGuard(Area area, const QString& tag) : PositionGuard(std::move(area)) {
    VOSetOrder(area_, tag);
}

PositionGuard::~PositionGuard() noexcept(false) {
    if (released_ || !area_.IsOpen())
        return;
    VOSetOrder(area_, order_);
    // Nor is anything asked while a unit is given up.
    const bool dropped =
        dropped_ || LatchRefusalsAnswered() != refusals_ || std::uncaught_exceptions() > exceptions_;
    // Refused, it stays where it is (see the header).
    std::ignore = ReturnTo(area_, record_, at_end_, dropped ? QString() : kStepNotDone.Text());
}
