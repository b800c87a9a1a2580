#include "data/db_server.h"

#include "data/books_hold.h"
#include "data/locks.h"
#include "data/position.h"
#include "data/records.h"
#include "data/table_access.h"
#include "data/users.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/language.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace {

QString UnusedAlias(const QString& path) {
    static int servers = 0;
    return sys::BaseNameOf(path).toUpper() + "_" + QString::number(++servers);
}

IDDraw DrawByFile(const DBServer& server, QObject* owner, const QString& id_field, Counter counter,
                  const Area& counters) {
    return {server, "file : " + server.FileName(), owner, id_field, counter, counters, false};
}

/// A record as it was before a deletion wrote over it.
struct Before {
    Area area;
    table::RecNo record;
    std::vector<Value> fields;
    bool deleted;
};

Before BeforeImage(const Area& area) {
    Before before{area, area->Record(), {}, area->IsDeleted()};
    for (int field = 1; field <= std::ssize(area->Fields()); ++field) {
        Result<Value> value = area->Get(field);
        if (!value)
            RaiseError(value.Error(), "FieldGet", &*area);
        before.fields.push_back(*std::move(value));
    }
    return before;
}

/// One try of a write within a deletion, asking nothing: another computer's latch gives the refusal, with
/// what the buffer had not written dropped, so that no later move writes it. What no wait mends ends the
/// program through the error report.
Status TryWrite(const Area& area, const char* call, const std::function<Status()>& write) {
    const Status written = TryInHold(write);
    if (!written && written.Error().kind != Failure::InUse)
        RaiseError(written.Error(), call, &*area);
    if (!written)
        area->DropChanges();
    return written;
}

Status TryCommit(const Area& area) {
    return TryWrite(area, "Commit", [&] { return area->Commit(); });
}

/// Puts back, newest first, what a deletion refused midway had written, each record once it is put back
/// leaving `written`. A record whose lock was let go of meanwhile is locked again, and stays locked. Its
/// moves, reads that another computer's latch keeps out after a change there, are tried once, as are its
/// writes.
Status TryPutBack(std::vector<Before>& written) {
    while (!written.empty()) {
        const Before& before = written.back();
        const Area& area = before.area;
        VU_TRY(GotoOrAsk(area, before.record, {}));
        if (!area->IsLocked(before.record))
            VU_TRY(TryWrite(area, "LockRecord", [&] { return area->LockRecord(); }));
        for (int field = 1; field <= std::ssize(before.fields); ++field) {
            if (const Status put = area->Put(field, before.fields[field - 1]); !put)
                RaiseError(put.Error(), "FieldPut", &*area);
        }
        if (const Status recalled = before.deleted ? Status() : area->Recall(); !recalled)
            RaiseError(recalled.Error(), "Recall", &*area);
        VU_TRY(TryCommit(area));
        written.pop_back();
    }
    return {};
}

/// Marks the listed children and then the master's current record deleted, each committed on its own, as it
/// was kept first: a refusal before the first mark leaves nothing to put back. Each move and write is tried
/// once: where another computer's latch keeps one out, what was written goes back before the refusal is
/// given, so that the caller asks with nothing held; where that latch keeps the put-back out too, every lock
/// is let go of and a box that tells so asks again until all is put back, so that no record stays half
/// deleted.
Status TryMarkAll(QObject* owner, const Area& master, const LockList& locked) {
    const Date date = sys::Today();
    const QString time = sys::Time();
    std::vector<Before> written;
    const auto mark = [&](const Area& area, table::RecNo record) -> Status {
        VU_TRY(GotoOrAsk(area, record, {}));
        Before before = BeforeImage(area);
        DBDeleteMark(area, date, time);
        VU_TRY(TryCommit(area));
        written.push_back(std::move(before));
        return {};
    };
    const table::RecNo master_record = master->Record();
    const Status marked = [&]() -> Status {
        for (const auto& [child, records] : locked) {
            for (const table::RecNo record : records)
                VU_TRY(mark(child, record));
        }
        return mark(master, master_record);
    }();
    if (marked)
        return {};
    for (Status put = TryPutBack(written); !put; put = TryPutBack(written)) {
        DBChildHapusUnlock(master, locked);
        BoxWarning(owner, Tr("Coba lagi", "Try again"),
                   WithWhatToDo(Tr("Yang sudah dihapus belum bisa dikembalikan: ",
                                   "What was deleted cannot be put back yet: ") +
                                    NamedFailure(put.Error()),
                                put.Error()) +
                       "\r\n" +
                       Tr("Penghapusan terhenti di tengah. Tekan OK untuk mencoba mengembalikannya lagi.",
                          "The deletion stopped midway. Press OK to try putting it back again."));
    }
    return marked;
}

} // namespace

DBServer::DBServer(const QString& path, bool shared, bool read_only)
    : Area(UnusedAlias(path)), file_name_(sys::BaseNameOf(path)) {
    VOOpen2(path, *this, {}, sys::ProgramFolder(), shared, read_only);
}

DBServer::~DBServer() {
    VOCloseArea(*this);
}

QString DBServer::OrderName() const {
    return VOOrderName(*this);
}

qint64 DBServer::TableID(QObject* owner, bool force_new, Counter counter) {
    return TableID3(owner, force_new, "ID", counter);
}

qint64 DBServer::TableID3(QObject* owner, bool force_new, const QString& id_field, Counter counter,
                          const Area& counters) {
    return DrawByFile(*this, owner, id_field, counter, counters).Assign(force_new);
}

qint64 DBServer::TableIDEx(QObject* owner, const QString& id_field, Counter counter, const Area& counters) {
    return DrawByFile(*this, owner, id_field, counter, counters).Next();
}

bool DBServer::UpdateSecInfo(bool is_new) {
    return ::UpdateSecInfo(*this, is_new);
}

bool DBServer::UpdateSecInfo2(bool is_new, int user) {
    return ::UpdateSecInfo2(*this, is_new, user);
}

bool DBServer::CheckRLock(QObject* owner, bool show_message) {
    return CheckRLockEx(owner, show_message, true);
}

bool DBServer::CheckRLockEx(QObject* owner, bool show_message, bool check_deleted) {
    return LockAndStamp(*this, "File : " + file_name_, owner, show_message, check_deleted);
}

bool DBServer::DeleteMark(std::optional<Date> date, std::optional<QString> time) {
    StampDeletion(*this, date.value_or(sys::Today()), time.value_or(sys::Time()));
    return DeleteEx();
}

bool DBServer::DeleteEx() {
    return SetDeleteFlag(*this, "Trying Delete");
}

bool DBServer::UnlockRec() {
    return bool((*this)->Unlock((*this)->Record()));
}

bool DBServer::DBChildHapus(QObject* owner, const QString& key_field, const QString& child_key_field,
                            const std::vector<ChildTable>& children) {
    bool deleted = false;
    // Yes goes again from the start: the children may have changed while the question was up.
    const Status tried = TryPastOthersLatch(*this, "delete records", kNothingDeleted.Text(), [&]() -> Status {
        LockList locked;
        if (!DBChildLockRec(owner, *this, key_field, child_key_field, children, &locked))
            return {};
        // Only now: no question about the children waits with the master held, which another computer may
        // need; nor does the box of its refusal wait with the children held.
        if (!TryLockAndStamp(*this, true)) {
            DBChildHapusUnlock(*this, locked);
            TellLockRefused(*this, "File : " + file_name_, owner, true);
            return {};
        }
        const Status marked = TryMarkAll(owner, *this, locked);
        DBChildHapusUnlock(*this, locked); // before the question
        VU_TRY(marked);
        deleted = true;
        return {};
    });
    return tried && deleted;
}
