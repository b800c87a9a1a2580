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

class HookedDisk::HookedFile final : public sys::File {
public:
    HookedFile(std::weak_ptr<Hook> hook, std::unique_ptr<sys::File> file)
        : hook_(std::move(hook)), file_(std::move(file)) {}
    ~HookedFile() override {
        const QString path = file_->Path();
        file_.reset();
        std::ignore = Ask(hook_, Call::Closed, path);
    }

    const QString& Path() const override { return file_->Path(); }
    Result<qint64> Size() const override { return file_->Size(); }
    Result<qint64> Read(qint64 offset, std::span<char> into) const override {
        VU_TRY(Ask(hook_, Call::Read, Path()));
        return file_->Read(offset, into);
    }
    Status Write(qint64 offset, QByteArrayView bytes) override { return file_->Write(offset, bytes); }
    Status Resize(qint64 size) override { return file_->Resize(size); }
    Status Sync() override { return file_->Sync(); }
    Status Lock(qint64 offset, qint64 length, sys::LockKind kind, sys::Wait wait) override {
        if (wait == sys::Wait::No)
            VU_TRY(Ask(hook_, kind == sys::LockKind::Exclusive ? Call::Lock : Call::SharedLock, Path()));
        return file_->Lock(offset, length, kind, wait);
    }
    Status Unlock(qint64 offset, qint64 length) override { return file_->Unlock(offset, length); }

private:
    std::weak_ptr<Hook> hook_;
    std::unique_ptr<sys::File> file_;
};

Result<std::unique_ptr<sys::File>> HookedDisk::Open(const QString& path, sys::OpenMode mode) {
    VU_TRY(Pending(pending_, path));
    if (mode.access == sys::Access::ReadWrite)
        VU_TRY(Ask(hook_, Call::OpenForWriting, path));
    auto file = real_.Open(path, mode);
    if (!file)
        return file;
    return std::unique_ptr<sys::File>(new HookedFile(hook_, std::move(*file)));
}

Status HookedDisk::Remove(const QString& path) {
    VU_TRY(Ask(hook_, Call::Remove, path));
    VU_TRY(Pending(pending_, path));
    if (pends_removals_) {
        VU_TRY(real_.Info(path));
        pending_ << path;
        return {};
    }
    return keeps_removed_ ? Status() : real_.Remove(path);
}

Status HookedDisk::Rename(const QString& from, const QString& to) {
    VU_TRY(Ask(hook_, Call::Rename, from));
    VU_TRY(Pending(pending_, from));
    VU_TRY(Pending(pending_, to));
    return real_.Rename(from, to);
}

Status HookedDisk::RenameNew(const QString& from, const QString& to) {
    VU_TRY(Ask(hook_, Call::Rename, from));
    VU_TRY(Pending(pending_, from));
    VU_TRY(Pending(pending_, to));
    return real_.RenameNew(from, to);
}
