#pragma once

#include <memory>

#include "platform/system/file_system.h"

/// Hands every call to the file it wraps. A test's file derives from it and overrides only what it changes.
class ForwardingFile : public sys::File {
public:
    explicit ForwardingFile(std::unique_ptr<sys::File> inner) : inner_(std::move(inner)) {}

    const QString& Path() const override { return inner_->Path(); }
    Result<qint64> Size() const override { return inner_->Size(); }
    Result<qint64> Read(qint64 offset, std::span<char> into) const override {
        return inner_->Read(offset, into);
    }
    Status Write(qint64 offset, QByteArrayView bytes) override { return inner_->Write(offset, bytes); }
    Status Resize(qint64 size) override { return inner_->Resize(size); }
    Status Sync() override { return inner_->Sync(); }
    Status Lock(qint64 offset, qint64 length, sys::LockKind kind, sys::Wait wait) override {
        return inner_->Lock(offset, length, kind, wait);
    }
    Status Unlock(qint64 offset, qint64 length) override { return inner_->Unlock(offset, length); }

protected:
    sys::File& Inner() const { return *inner_; }
    /// Closes the wrapped file ahead of the end of this one, for a file that tells of the close: no call
    /// may come after it.
    void Close() { inner_.reset(); }

private:
    std::unique_ptr<sys::File> inner_;
};

/// Hands every call to the disk that was in use when it was made, each path passed through Where. A test's
/// disk derives from it and overrides only what it changes; the calls it overrides ask Inner() themselves.
class ForwardingDisk : public sys::FileSystem {
public:
    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override {
        return inner_.Open(Where(path), mode);
    }
    Result<sys::FileInfo> Info(const QString& path) override { return inner_.Info(Where(path)); }
    Result<std::vector<sys::FileInfo>> List(const QString& folder) override {
        return inner_.List(Where(folder));
    }
    Status Remove(const QString& path) override { return inner_.Remove(Where(path)); }
    Status Rename(const QString& from, const QString& to) override {
        return inner_.Rename(Where(from), Where(to));
    }
    Status RenameNew(const QString& from, const QString& to) override {
        return inner_.RenameNew(Where(from), Where(to));
    }
    Status MakeFolder(const QString& path) override { return inner_.MakeFolder(Where(path)); }
    Status RemoveFolder(const QString& path) override { return inner_.RemoveFolder(Where(path)); }
    Status SyncFolder(const QString& folder) override { return inner_.SyncFolder(Where(folder)); }
    Result<sys::DiskSpace> Space(const QString& path) override { return inner_.Space(Where(path)); }
    bool RemovesAtOnce(const QString& folder) override { return inner_.RemovesAtOnce(Where(folder)); }

protected:
    sys::FileSystem& Inner() const { return inner_; }
    /// The path that the inner disk is given in the place of `path`: the same, but for a disk that moves
    /// files elsewhere.
    virtual QString Where(const QString& path) const { return path; }

private:
    sys::FileSystem& inner_ = sys::Disk();
};
