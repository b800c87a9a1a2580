#pragma once

#include <chrono>

#include "platform/table/cdx_file.h"
#include "platform/table/memo_file.h"

namespace table {

/// A record on its way to the table, with the memo texts that have no block yet, by field.
struct Draft {
    std::string bytes;
    std::map<int, QByteArray> memos = {};
};

/// One opener's view of the files of a table, kept in step with each other and with all other openers.
///
/// A writer holds the table's latch and changes the table's stamp before anything a reader could see.
/// So a reader needs no lock: what it has read or kept is right if the stamp is still the same.
class Store {
public:
    enum class Freshness {
        Latest, ///< sees every write that has ended
        Recent, ///< may miss what another process wrote in the last fraction of a millisecond
    };

    static Result<std::unique_ptr<Store>> Open(const QString& path, OpenOptions options);
    /// Leaves the files so that the next opener need not rebuild anything, if it can.
    ~Store();

    const OpenOptions& Options() const { return options_; }
    bool IsShared() const { return options_.share == sys::Share::Shared; }
    DbfFile& Table() const { return *table_; }
    const RecordLayout& Layout() const { return table_->Layout(); }
    const MemoFile& Memos() const { return *memos_; }
    const std::vector<std::unique_ptr<CdxFile>>& Indexes() const { return indexes_; }
    /// Changes whenever the trees may have.
    qint64 Generation() const { return generation_; }

    /// Runs `look` on one state of the table and its indexes. When a writer came between, it is run a
    /// second time, and must forget the first.
    template <class Look>
    Status Read(Freshness freshness, const Look& look) {
        if (in_step_) {
            const qint64 misses = Misses();
            Status status = look();
            if (!IsShared() || (freshness == Freshness::Recent && Misses() == misses && IsRecent()) ||
                Verify())
                return status;
        }
        Latch latch;
        VU_TRY(Enter(latch, sys::LockKind::Shared));
        return look();
    }

    Status AddIndex(const QString& path);
    /// Gives the position of the file among Indexes.
    Result<int> CreateTags(std::span<const Tag> tags, const Progress& progress, const QString& path);

    /// Each draft gets the blocks of its memo texts.
    Status Update(RecNo record, Draft& draft);
    /// `claim` gets the first new number before anything is written, and may refuse. A failure adds no
    /// record.
    Status Append(std::span<Draft> drafts, const std::function<Status(RecNo)>& claim);
    Status Commit();
    Status Pack(const Progress& progress);
    Status Zap();

private:
    Store(std::unique_ptr<DbfFile> table, OpenOptions options)
        : options_(options), table_(std::move(table)) {}

    qint64 Misses() const;
    bool IsRecent() const;
    void NoteVerified();
    bool Verify();
    Status TakeLatch(Latch& latch, sys::LockKind kind);
    Status Enter(Latch& latch, sys::LockKind kind);
    Status Change(const std::function<Status()>& change);
    Status Rewrite(const std::function<Status()>& rewrite);
    Status SaveMemos(std::span<Draft> drafts);
    std::optional<int> FindIndex(const QString& path) const;
    Status Settle();

    OpenOptions options_;
    std::unique_ptr<DbfFile> table_;
    std::unique_ptr<MemoFile> memos_;
    std::vector<std::unique_ptr<CdxFile>> indexes_;

    bool in_step_ = false; ///< the indexes are known to agree with the table's header as last read
    qint64 generation_ = 0;
    std::chrono::steady_clock::time_point verified_at_;
    qint64 changes_when_verified_ = 0;
};

} // namespace table
