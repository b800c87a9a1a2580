#include "data/db_server.h"

#include "data/table_access.h"
#include "data/users.h"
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

    for (const auto& [child, records] : locked) {
        for (const table::RecNo record : records) {
            VOGoto(child, record, true);
            DBDeleteMark(child, date, time);
        }
        if (!VOCommitDB(child))
            return false;
    }
    DeleteMark(date, time);
    return VOCommitDB(*this) && DBChildHapusUnlock(*this, locked);
}
