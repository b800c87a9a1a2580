#pragma once

#include "platform/table/dbf_header.h"

namespace table {

/// Learns of each write over records that another reader may have copied already, before the write is made:
/// in place, over the records of an append that was taken back, or over all of them (a pack, a zap: `count`
/// 0). What it gives lives until the write has ended; a failure fails the write. None is set at first.
using RewriteWatch =
    std::function<Result<std::shared_ptr<void>>(const QString& path, RecNo first, RecNo count)>;
void WatchRewrites(RewriteWatch watch);

/// The file of a table's records. It knows nothing of other users: see Store.
class DbfFile {
public:
    static Status Create(const QString& path, const RecordLayout& layout);
    /// Reads the structure; the records are unknown until ReadHeader.
    static Result<std::unique_ptr<DbfFile>> Open(const QString& path, sys::OpenMode mode);

    const QString& Path() const { return path_; }
    const RecordLayout& Layout() const { return layout_; }
    int HeaderLength() const { return header_length_; }
    /// For locks. Only an exclusive table can lose it, in Pack.
    sys::File& File() { return *file_; }

    /// Learns what others have done to the file.
    Status ReadHeader();
    /// As last read or written.
    Version Current() const { return version_; }
    RecNo Count() const { return version_.count; }
    /// False, too, when the header cannot be read.
    bool IsUnchanged() const;

    /// Valid until the next call. Reads ahead when the records are asked for one after the other, and after
    /// a jump goes on reading ahead less far.
    Result<std::string_view> Read(RecNo record);
    /// Drops the records read ahead.
    void Forget() { window_count_ = 0; }
    /// How often Read had to go to the file.
    qint64 Misses() const { return misses_; }
    /// Shows every record, in order. `visit` may use this object.
    Status Scan(const std::function<Status(RecNo, std::string_view)>& visit);

    /// Gives the table a new stamp, so that no index agrees with it.
    Status Touch();
    Status Update(RecNo record, std::string_view bytes);
    /// Adds whole records: all of them, or none.
    Status Append(std::string_view records);
    /// Takes back the records after the first `count`, which nobody else may have seen. A disk that
    /// refuses this too may keep them.
    void UndoAppend(RecNo count);
    /// Each leaves the old table or the new one, wherever it is stopped.
    Status Pack(const Progress& progress);
    Status Zap();

    bool HasUnsyncedWrites() const { return unsynced_; }
    Status Sync();
    /// After a failed sync the system may count its pages as written, and the next would succeed without
    /// them. WriteAgain hands them in once more; it needs the latch.
    bool HasFailedSync() const { return sync_failed_; }
    Status WriteAgain();
    /// Whether the header doubts records that Sync has since made safe; Confirm ends that.
    bool CanConfirm() const { return synced_ > confirmed_; }
    Status Confirm();

private:
    DbfFile() = default;
    Status CheckOpen() const;
    qint64 OffsetOf(RecNo record) const;
    Status WriteHeader(Version version);
    Status WriteRecords(RecNo first, std::string_view bytes);
    void CutAfterLastRecord();
    Status CopyLiveRecords(sys::File& target, const Progress& progress);
    Status FillWindow(RecNo record);

    QString path_;
    sys::OpenMode mode_;
    std::unique_ptr<sys::File> file_;
    RecordLayout layout_;
    int header_length_ = 0;

    Head head_{};
    Version version_;
    RecNo confirmed_ = 0; ///< the records that the header knows to be on the disk
    RecNo synced_ = 0;    ///< the records that this object knows to be there
    bool unsynced_ = false, sync_failed_ = false;
    qint64 written_from_ = 0, written_to_ = 0; ///< spans the records written since the last sync

    std::string window_; ///< the records from window_first_ on
    RecNo window_first_ = 0;
    int window_count_ = 0;
    qint64 misses_ = 0;
};

} // namespace table
