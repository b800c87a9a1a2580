#include "data/records.h"

#include "data/books_hold.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/numbers.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kWriteTries = 10;
/// Records made here were imported from nowhere.
constexpr int kImportOwner = 0;

/// A last line for a box, when the user can do something about the cause: a full disk, for one, or another
/// copy or program that holds the table.
QString DiskReason(const Status& failed) {
    if (failed.Error().kind != Failure::Io && failed.Error().kind != Failure::InUse)
        return {};
    return "\r\n" + WithWhatToDo(failed.Error().text, failed.Error());
}

Status AppendBlank(const Area& area, bool release_locks) {
    if (release_locks)
        VU_TRY(area->UnlockAll());
    VU_TRY(area->Append());
    if (const Result<Value> first = area->Get(1); first && first->IsEmpty())
        return {};
    // Not a new record, so not ours to fill.
    (void)area->Unlock(area->Record());
    return Failure{Failure::InUse, "The new record is not blank"};
}

int PositionToRead(const Area& area, const QString& field) {
    const int position = area->FieldPos(field);
    if (position == 0)
        SystemError("FieldName \"" + field + "\" not found <VOFieldGetEx> !", 2, &*area);
    return position;
}

int PositionOrQuit(const Area& area, const QString& field, const char* routine) {
    const int position = area->FieldPos(field);
    if (position == 0) {
        BoxError(nullptr, "[Alias : " + area.Alias() + "] -> FieldName \"" + field + "\" not found <" +
                              routine + "> !" + CallStack(2));
        VOQuit();
    }
    return position;
}

/// The remark reaches the error log and the clipboard, so it never holds a password.
struct FieldPut {
    QString field;
    Value value;
};
FieldPut last_put;

QString RemarkOnLastPut() {
    static const QStringList kSecretFields = {"SECURI", "PASSWORD"};
    const bool secret = kSecretFields.contains(last_put.field, Qt::CaseInsensitive);
    return "Field : " + last_put.field +
           "  Value Put: " + (secret ? QString() : LTrim(last_put.value.ToText()));
}

/// Written out only when a report asks: a sale puts hundreds of fields.
void RemarkOnPut(const QString& field, const Value& value) {
    last_put = {field, value};
    ErrorRemarkSetLater(&RemarkOnLastPut);
}

/// Returns only on success, or false when the user answered No about another computer's latch, `if_not`
/// saying what that leaves.
bool InsistOn(const Area& area, const char* what, const std::function<Status()>& attempt,
              const QString& if_not = Tr("data tetap belum tersimpan.", "nothing is saved yet.")) {
    Status status;
    const bool in_hold = BooksHeldHere();
    for (int tries = 1; !(status = TryPastOthersLatch(area, what, if_not, attempt)); ++tries) {
        // What the user would not write now, no later move may write behind the caller's back.
        if (status.Error().kind == Failure::InUse) {
            area->DropChanges();
            return false;
        }
        // What no wait mends, as a failing disk, ends the program through the error report.
        if (in_hold)
            RaiseError(status.Error(), what, &*area);
        const QString text =
            QString("Trying to %1 on alias : %2, times: %3").arg(what, area.Alias()).arg(tries);
        MainInfoShow(text);
        if (tries == kWriteTries) {
            BoxError(nullptr, text + DiskReason(status));
            VOQuit();
        }
    }
    return true;
}

int refusals_answered = 0;

} // namespace

int LatchRefusalsAnswered() {
    return refusals_answered;
}

Status TryPastOthersLatch(const Area& area, const QString& what, const QString& if_not,
                          const std::function<Status()>& step) {
    for (;;) {
        const Status status = TryInHold(step);
        if (status || status.Error().kind != Failure::InUse)
            return status;
        const QString text =
            QString("Cannot %1 on alias : %2\r\n").arg(what, area.Alias()) + NamedFailure(status.Error());
        // Within the hold the box gives the unit up (see BooksHold); one that comes anyway has let go of it.
        if (BooksHeldHere()) {
            BoxError(nullptr, WithWhatToDo(text, status.Error()));
            return status;
        }
        if (!AskToTryAgain(nullptr, text, status.Error(), if_not)) {
            ++refusals_answered;
            return status;
        }
    }
}

Result<table::RecNo> RecordCountOrAsk(const Area& area, const QString& if_not) {
    table::RecNo count = 0;
    const Status read = TryPastOthersLatch(area, "count records", if_not, [&]() -> Status {
        const Result<table::RecNo> last = area->LastRecord();
        VU_TRY(last);
        count = *last;
        return {};
    });
    if (!read && read.Error().kind != Failure::InUse)
        RaiseError(read.Error(), "LastRecord", &*area);
    VU_TRY(read);
    return count;
}

table::RecNo RecordCount(const Area& area) {
    return Needed(area, RecordCountOrAsk(area, kLatchEndsProgram.Text()), "LastRecord");
}

Status TryAppend(const Area& area, bool release_locks) {
    VU_TRY(AppendBlank(area, release_locks));
    VOFieldPutEx(area, "DBF_VLD", kAppendMark, false);
    VOFieldPutEx(area, "IMP_OWNID", kImportOwner, false);
    return {};
}

bool AppendOrAsk(const Area& area, QObject* owner, const QString& if_not) {
    const Status appended =
        TryPastOthersLatch(area, "append a record", if_not, [&] { return TryAppend(area); });
    return appended || (appended.Error().kind != Failure::InUse && VOAppend(area, owner));
}

bool VOAppend(const Area& area, QObject* owner, bool release_locks, bool retry) {
    Status status;
    for (int tries = 1; !(status = TryInHold([&] { return TryAppend(area, release_locks); })); ++tries) {
        // No box may keep the books. What another's append does not end in a moment is the caller's to tell
        // once it has let go, or, where it cannot stop, the box below gives the unit up; what no wait mends
        // ends the program through the error report.
        if (BooksHeldHere()) {
            if (!retry)
                return false;
            if (status.Error().kind != Failure::InUse)
                RaiseError(status.Error(), "Append", &*area);
        }
        const QString text =
            Tr("Sistem gagal menambah record baru pada file ", "System failed adding new record to file ") +
            area.Alias() + ".DBF !";
        BoxError(owner,
                 (retry ? text + QString("\r\nTries: %1 times").arg(tries) : text) + DiskReason(status));
        if (!retry)
            return false;
    }
    return true;
}

Value VOFieldGet(const Area& area, const QString& field) {
    Result<Value> value = area->Get(PositionToRead(area, field));
    if (!value)
        RaiseError(value.Error(), "FieldGet", &*area);
    return *std::move(value);
}

Value VOFieldGetEx(const Area& area, const QString& field, bool must_exist, const Value& fallback) {
    return must_exist || area.Has(field) ? VOFieldGet(area, field) : fallback;
}

QByteArray VOFieldGetBytes(const Area& area, const QString& field) {
    return area->GetBytes(PositionToRead(area, field));
}

Value VOFieldPut(const Area& area, const QString& field, const Value& value) {
    const int position = PositionOrQuit(area, field, "VOFieldGet");
    RemarkOnPut(field, value);
    if (const Status put = area->Put(position, value); !put)
        RaiseError(put.Error(), "FieldPut", &*area);
    return value;
}

Value VOFieldPutEx(const Area& area, const QString& field, const Value& value, bool must_exist) {
    return must_exist || area.Has(field) ? VOFieldPut(area, field, value) : Value();
}

void VOFieldsPut(const Area& area, std::initializer_list<std::pair<QString, Value>> values) {
    for (const auto& [field, value] : values)
        VOFieldPut(area, field, value);
}

void VOFieldPutBytes(const Area& area, const QString& field, QByteArrayView bytes) {
    const int position = PositionOrQuit(area, field, "VOFieldGet");
    RemarkOnPut(field, {});
    if (const Status put = area->PutBytes(position, bytes); !put)
        RaiseError(put.Error(), "FieldPut", &*area);
}

int VOFieldLen(const Area& area, const QString& field) {
    return area->Fields().at(PositionOrQuit(area, field, "VOFieldLen") - 1).length;
}

QString VOFieldPicture(const Area& area, const QString& field) {
    if (!area.Has(field)) {
        BoxError(nullptr, "[VOFieldPicture] Missing Field: \"" + field + "\", Alias: \"" + area.Alias() +
                              "\"" + CallStack());
        VOQuit();
    }
    return VOFieldPictureEx(area, area->FieldPos(field));
}

QString VOFieldPictureEx(const Area& area, int position) {
    const table::Field& field = area->Fields().at(position - 1);
    return field.type == table::FieldType::Number ? NumberPicture(field.length, field.decimals) : QString();
}

bool VOCommitDB(const Area& area) {
    return InsistOn(area, "commit records", [&] { return area->Commit(); });
}

bool CommitOrAsk(const Area& area, const QString& if_not) {
    return InsistOn(
        area, "commit records", [&] { return area->Commit(); }, if_not);
}

void CommitInUnit(const Area& area) {
    if (!VOCommitDB(area))
        throw UnitGivenUp{
            {}, Tr("Komputer lain sedang menulis data ini.", "Another computer is writing these books.")};
}

bool VOUnlockRec(const Area& area) {
    return VOUnlockDB(area, area->Record());
}

bool VOUnlockDB(const Area& area, std::optional<table::RecNo> record) {
    return InsistOn(area, "unlock record",
                    [&] { return record ? area->Unlock(*record) : area->UnlockAll(); });
}
