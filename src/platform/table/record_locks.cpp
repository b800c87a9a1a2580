#include "platform/table/record_locks.h"

#include <limits>

#include "platform/table/bytes.h"

namespace table {
namespace {

// Record n has the byte at kLockBase + n, and the file lock covers those of all records there can be.
constexpr qint64 kAllRecords = std::numeric_limits<RecNo>::max();

} // namespace

Status RecordLocks::Lock(RecNo record) {
    if (!HoldsFile() && !Holds(record))
        VU_TRY(file_->Lock(kLockBase + record, 1, kind_, sys::Wait::No));
    records_.insert(record);
    return {};
}

Status RecordLocks::LockFile() {
    if (!HoldsFile())
        VU_TRY(file_->Lock(kLockBase + 1, kAllRecords, kind_, sys::Wait::No));
    file_locked_ = true;
    return {};
}

Status RecordLocks::Unlock(RecNo record) {
    if (!HoldsFile() && Holds(record))
        VU_TRY(file_->Unlock(kLockBase + record, 1));
    records_.erase(record);
    return {};
}

Status RecordLocks::UnlockAll() {
    if (file_ && (file_locked_ || !records_.empty()))
        VU_TRY(file_->Unlock(kLockBase + 1, kAllRecords));
    records_.clear();
    file_locked_ = false;
    return {};
}

} // namespace table
