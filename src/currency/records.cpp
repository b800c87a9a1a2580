#include "currency/records.h"

#include "data/table_access.h"
#include "data/users.h"
#include "platform/runtime/text.h"

bool WriteRecord(const Area& area, QObject* owner, bool is_new, const std::function<bool()>& fill) {
    const LockScope scope(area);
    if (!(is_new ? VOAppend(area, owner) : CheckRLock(area, owner)))
        return false;
    if (!fill()) {
        if (is_new)
            DropAppended(area);
        return false;
    }
    UpdateSecInfo(area, is_new);
    return VOCommitDB(area);
}

bool DeleteRecord(const Area& area, QObject* owner) {
    const RecordLock lock(area, owner);
    return lock && DBDeleteMark(area) && VOCommitDB(area);
}

QString IDKey(const Area& area, const QString& field, int id) {
    return PadL(QString::number(id), VOFieldLen(area, field), u'0');
}
