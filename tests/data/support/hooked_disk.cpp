#include "tests/data/support/hooked_disk.h"

namespace {

Status Ask(const std::weak_ptr<HookedDisk::Hook>& hook, HookedDisk::Call call, const QString& path) {
    const auto alive = hook.lock();
    return alive && *alive ? (*alive)(call, path) : Status();
}

/// DeleteFile: "Subsequent calls to CreateFile to open the file fail with ERROR_ACCESS_DENIED"; and of a file
/// that cannot be deleted yet, "its name cannot be reused. To reuse a file name immediately, rename the
/// existing file." Wine lets both pass.
Status Pending(const QStringList& pending, const QString& path) {
    if (pending.contains(path))
        return Failure{Failure::Io, "Access is denied", path, EACCES};
    return {};
}

} // namespace

class HookedDisk::HookedFile final : public ForwardingFile {
public:
    HookedFile(std::weak_ptr<Hook> hook, std::unique_ptr<sys::File> file)
        : ForwardingFile(std::move(file)), hook_(std::move(hook)) {}
    ~HookedFile() override {
        const QString path = Path();
        Close();
        std::ignore = Ask(hook_, Call::Closed, path);
    }

    Result<qint64> Read(qint64 offset, std::span<char> into) const override {
        VU_TRY(Ask(hook_, Call::Read, Path()));
        return Inner().Read(offset, into);
    }
    Status Lock(qint64 offset, qint64 length, sys::LockKind kind, sys::Wait wait) override {
        if (wait == sys::Wait::No)
            VU_TRY(Ask(hook_, kind == sys::LockKind::Exclusive ? Call::Lock : Call::SharedLock, Path()));
        return Inner().Lock(offset, length, kind, wait);
    }

private:
    std::weak_ptr<Hook> hook_;
};

Result<std::unique_ptr<sys::File>> HookedDisk::Open(const QString& path, sys::OpenMode mode) {
    VU_TRY(Pending(pending_, path));
    if (mode.access == sys::Access::ReadWrite)
        VU_TRY(Ask(hook_, Call::OpenForWriting, path));
    auto file = Inner().Open(path, mode);
    if (!file)
        return file;
    return std::unique_ptr<sys::File>(new HookedFile(hook_, std::move(*file)));
}

Status HookedDisk::Remove(const QString& path) {
    VU_TRY(Ask(hook_, Call::Remove, path));
    VU_TRY(Pending(pending_, path));
    if (pends_removals_) {
        VU_TRY(Inner().Info(path));
        pending_ << path;
        return {};
    }
    return keeps_removed_ ? Status() : Inner().Remove(path);
}

Status HookedDisk::Rename(const QString& from, const QString& to) {
    VU_TRY(Ask(hook_, Call::Rename, from));
    VU_TRY(Pending(pending_, from));
    VU_TRY(Pending(pending_, to));
    return Inner().Rename(from, to);
}

Status HookedDisk::RenameNew(const QString& from, const QString& to) {
    VU_TRY(Ask(hook_, Call::Rename, from));
    VU_TRY(Pending(pending_, from));
    VU_TRY(Pending(pending_, to));
    return Inner().RenameNew(from, to);
}
