#include "data/db_server.h"

#include "data/records.h"
#include "data/table_access.h"
#include "data/users.h"
#include "foundation/error_handler.h"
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

/// Puts back, newest first, what a deletion refused midway had written. Nothing sound goes on from a record
/// half deleted, so a No here ends the program.
void PutBack(const std::vector<Before>& written) {
    for (auto before = written.rbegin(); before != written.rend(); ++before) {
        const Area& area = before->area;
        VOGoto(area, before->record, true);
        for (int field = 1; field <= std::ssize(before->fields); ++field) {
            if (const Status put = area->Put(field, before->fields[field - 1]); !put)
                RaiseError(put.Error(), "FieldPut", &*area);
        }
        if (const Status recalled = before->deleted ? Status() : area->Recall(); !recalled)
            RaiseError(recalled.Error(), "Recall", &*area);
        const Status committed = TryPastOthersLatch(area, "commit records", kLatchEndsProgram.Text(),
                                                    [&] { return area->Commit(); });
        if (!committed)
            RaiseError(committed.Error(), "Commit", &*area);
    }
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
    const Date date = sys::Today();
    const QString time = sys::Time();
    LockList locked;
    if (!DBChildLockRec(owner, *this, key_field, child_key_field, children, &locked))
        return false;
    // Only now: no question about the children waits with the master held, which another computer may need.
    if (!CheckRLock(owner)) {
        DBChildHapusUnlock(*this, locked);
        return false;
    }

    // Each record is marked and committed on its own, as it was kept first: where the user would not wait
    // for another computer's latch, what was written goes back, and the master and its children stay whole.
    std::vector<Before> written;
    const auto mark = [&](const Area& area, const std::function<void()>& delete_mark) {
        Before before = BeforeImage(area);
        delete_mark();
        if (!VOCommitDB(area))
            return false;
        written.push_back(std::move(before));
        return true;
    };
    const auto given_up = [&] {
        PutBack(written);
        DBChildHapusUnlock(*this, locked);
        return false;
    };
    for (const auto& [child, records] : locked) {
        for (const table::RecNo record : records) {
            if (!VOGoto(child, record) || !mark(child, [&] { DBDeleteMark(child, date, time); }))
                return given_up();
        }
    }
    if (!mark(*this, [&] { DeleteMark(date, time); }))
        return given_up();
    return DBChildHapusUnlock(*this, locked);
}
