#pragma once

#include <zip.h>

#include "platform/system/deflater.h"
#include "platform/system/file_system.h"

// Private to the archive code: how libzip reaches files through the file seam.
namespace sys {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
    void operator()(zip_file_t* member) const { zip_fclose(member); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

/// A File, from some offset on, as libzip reads and writes it. It must outlive what it is given to.
class ArchiveSource {
public:
    /// Told the count of bytes after every read, 0 at the end. A failure stops libzip.
    using Watcher = std::function<Status(qint64)>;

    explicit ArchiveSource(File& file, qint64 start = 0) : file_(file), start_(start) {}
    ArchiveSource(const ArchiveSource&) = delete;

    /// `flags` are those of zip_open.
    Result<Zip> OpenArchive(int flags);
    /// Makes the file a member of the archive, to be read and deflated when that is closed. Returns its
    /// index, or -1.
    zip_int64_t AddTo(zip_t* archive, const QString& name, Watcher watcher);

    /// What went wrong on our side, of which libzip learns only that it did.
    const Status& Outcome() const { return outcome_; }
    /// The outcome if it is a failure, or else libzip's error as one.
    Failure Explain(zip_error_t* error) const;

private:
    static zip_int64_t Dispatch(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command);
    Result<qint64> Run(zip_source_cmd_t command, std::span<char> data);
    Result<qint64> Read(std::span<char> into);
    Result<qint64> ReadDeflated(std::span<char> into);
    Result<qint64> Seek(std::span<char> arguments);
    Result<qint64> Describe(zip_stat_t& description) const;

    File& file_;
    const qint64 start_;
    qint64 position_ = 0;
    Watcher watcher_;
    std::optional<Deflater> deflater_; ///< only a member has one
    QByteArray deflated_;
    QByteArrayView unfetched_; ///< the end of deflated_ that libzip has yet to read
    Status outcome_;
    zip_error_t error_ = {};
};

} // namespace sys
