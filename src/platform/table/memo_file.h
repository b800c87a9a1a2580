#pragma once

#include "platform/table/bytes.h"

namespace table {

/// The texts of a table's memo fields. A text is never overwritten, so reading needs no lock and a
/// record keeps its old text until it points to the new one.
class MemoFile {
public:
    static QString PathFor(const QString& table_path);
    static Status Create(const QString& path);
    static Result<std::unique_ptr<MemoFile>> Open(const QString& path, sys::OpenMode mode);

    /// Block 0 stands for the empty text.
    Result<QByteArray> Read(qint64 block) const;
    /// Gives the text's block. Only one user may add at a time.
    Result<qint64> Add(const QByteArray& text);
    /// Does nothing when nothing was added.
    Status Sync();
    Status Clear();

private:
    MemoFile(std::unique_ptr<sys::File> file, int block_size)
        : file_(std::move(file)), block_size_(block_size) {}
    qint64 BlocksFor(qint64 size) const { return (size + block_size_ - 1) / block_size_; }
    Status WriteNextFree(qint64 block);

    std::unique_ptr<sys::File> file_;
    int block_size_;
    bool unsynced_ = false;
};

} // namespace table
