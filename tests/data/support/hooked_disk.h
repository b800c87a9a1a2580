#pragma once

#include <functional>
#include <memory>

#include "platform/system/files.h"
#include "platform/system/seam.h"
#include "tests/platform/system/support/forwarding_disk.h"

/// While it lives it stands between the program and the disk, and asks its hook ahead of each removal, of
/// each rename (of its source), of each read, of each open for writing, and of each lock that is not waited
/// for (Lock an exclusive one, as of a record, SharedLock a shared one) of the files it opened, and after
/// each of those files is closed. Any answer but success fails the call in the disk's place.
class HookedDisk final : public ForwardingDisk {
public:
    enum class Call { Remove, Rename, Read, Lock, SharedLock, OpenForWriting, Closed };
    using Hook = std::function<Status(Call call, const QString& path)>;

    explicit HookedDisk(Hook hook = {}) : hook_(std::make_shared<Hook>(std::move(hook))) {}
    void SetHook(Hook hook) { *hook_ = std::move(hook); }
    /// From now on every removal that the hook lets pass succeeds and leaves the file where it was.
    void KeepRemovedFiles() { keeps_removed_ = true; }
    /// From now on a removal leaves the name pending deletion, as Windows does while another program holds
    /// the file with delete sharing: the file stays, and opening or removing it, or renaming onto its name,
    /// is refused.
    void PendRemovals() { pends_removals_ = true; }

    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override;
    Status Remove(const QString& path) override;
    Status Rename(const QString& from, const QString& to) override;
    Status RenameNew(const QString& from, const QString& to) override;
    /// Not once removals leave the file or its name.
    bool RemovesAtOnce(const QString& folder) override {
        return !keeps_removed_ && !pends_removals_ && Inner().RemovesAtOnce(folder);
    }

private:
    class HookedFile;

    /// The files' hold on it ends with the disk.
    std::shared_ptr<Hook> hook_;
    bool keeps_removed_ = false, pends_removals_ = false;
    QStringList pending_;
    Seam<sys::FileSystem> seam_{*this};
};

/// A hook that refuses that call (a removal or a rename from it) of the file of that name, in any folder and
/// any case, as another program's hold would.
inline HookedDisk::Hook HeldByAnotherProgram(HookedDisk::Call refused, const QString& name) {
    return [=](HookedDisk::Call call, const QString& at) -> Status {
        if (call != refused || sys::FileNameOf(at).compare(name, Qt::CaseInsensitive) != 0)
            return {};
        Failure held{Failure::InUse, "The file is in use", at};
        held.byAnotherProgram = true;
        return held;
    };
}
