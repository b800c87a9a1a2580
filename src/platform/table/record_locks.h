#pragma once

#include <set>

#include "platform/table/work_area.h"

namespace table {

/// The record locks and the file lock of one work area. None is ever waited for.
class RecordLocks {
public:
    /// Null for a table open exclusively, where there is nobody to keep out.
    explicit RecordLocks(sys::File* sharedFile) : file_(sharedFile) {}

    bool Holds(RecNo record) const { return records_.contains(record); }
    bool HoldsFile() const { return !file_ || fileLocked_; }
    std::vector<RecNo> Records() const { return {records_.begin(), records_.end()}; }

    Status Lock(RecNo record);
    Status LockFile();
    Status Unlock(RecNo record);
    Status UnlockAll();

private:
    sys::File* file_;
    std::set<RecNo> records_;
    bool fileLocked_ = false;
};

} // namespace table
