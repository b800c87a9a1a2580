#pragma once

#include <functional>
#include <memory>

#include "platform/system/seam.h"
#include "tests/platform/system/support/forwarding_disk.h"

/// While it lives it stands between the program and the disk: it shows its watch each read and write after it
/// is made, each lock and unlock before, and each close of a file it opened after, counts the bytes read
/// while this process holds the books frozen, and can make reads and writes as slow as a slow share.
class WatchedDisk final : public ForwardingDisk {
public:
    enum class Call { Read, Write, Lock, Unlock, Closed };
    struct Event {
        Call call;
        QString path;
        qint64 offset = 0, length = 0;
        sys::LockKind kind = sys::LockKind::Shared;
    };
    using Watch = std::function<void(const Event& event)>;

    explicit WatchedDisk(Watch watch = {});
    void SetWatch(Watch watch);
    /// Reads and writes from now on take as long as they would at this many bytes a second; 0 for the disk's
    /// own speed.
    void Pace(qint64 bytes_per_second);
    /// The bytes read while a File of this disk held the books' hold byte exclusively.
    qint64 BytesReadFrozen() const;
    bool IsFrozen() const;

    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override;

private:
    struct State;
    class WatchedFile;

    /// The files' hold on it ends with the disk.
    std::shared_ptr<State> state_;
    Seam<sys::FileSystem> seam_{*this};
};
