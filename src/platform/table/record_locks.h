#pragma once

#include <set>

#include "platform/table/work_area.h"

namespace table {

/// The record locks and the file lock of one work area. None is ever waited for.
class RecordLocks {
public:
    /// The file is null for a table open exclusively, where there is nobody to keep out. A reader's
    /// locks keep out only writers: the system gives it no others.
    RecordLocks(sys::File* shared_file, bool readOnly)
        : file_(shared_file), kind_(readOnly ? sys::LockKind::Shared : sys::LockKind::Exclusive) {}

    bool Holds(RecNo record) const { return records_.contains(record); }
    bool HoldsFile() const { return !file_ || file_locked_; }
    std::vector<RecNo> Records() const { return {records_.begin(), records_.end()}; }

    Status Lock(RecNo record);
    Status LockFile();
    Status Unlock(RecNo record);
    Status UnlockAll();

private:
    sys::File* file_;
    sys::LockKind kind_;
    std::set<RecNo> records_;
    bool file_locked_ = false;
};

} // namespace table
