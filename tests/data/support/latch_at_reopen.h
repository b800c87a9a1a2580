#pragma once

#include "platform/system/seam.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/forwarding_disk.h"

/// As another computer that stops inside a write of `table` just before this one opens it again: while it
/// lives, the first shared open of the table finds a stopped writer's latch in its way, until the test lets
/// go of `latch`.
class LatchAtReopen final : public ForwardingDisk {
public:
    explicit LatchAtReopen(const Area& table) : table_(table) {}

    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override {
        if (!taken_ && mode.share == sys::Share::Shared &&
            path.compare(Office::PathOf(table_), Qt::CaseInsensitive) == 0) {
            taken_ = true;
            latch = Office::StoppedWritersLatch(table_);
        }
        return Inner().Open(path, mode);
    }

    std::unique_ptr<sys::File> latch;

private:
    const Area table_;
    bool taken_ = false;
    Seam<sys::FileSystem> seam_{*this};
};
