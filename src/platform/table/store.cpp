#include "platform/table/store.h"

#include <algorithm>
#include <atomic>

#include "platform/system/files.h"

namespace table {
namespace {

constexpr qint64 kLatchLock = kLockBase;

/// Long enough to spare a scan the system call for each record, too short for anyone to notice.
constexpr std::chrono::microseconds kRecent{200};

/// Counts the changes to all tables, so that this process sees its own without any delay.
std::atomic<qint64> changes_in_process = 0;

sys::OpenMode ModeFor(const OpenOptions& options) {
    return {options.readOnly ? sys::Access::Read : sys::Access::ReadWrite, options.share};
}

} // namespace

Status Create(const QString& path, const Structure& structure) {
    const auto layout = RecordLayout::Of(structure);
    VU_TRY(layout);
    for (const QString& old : {path, CdxFile::PathFor(path)}) {
        if (sys::IsFile(old))
            VU_TRY(sys::Disk().Remove(old));
    }
    if (layout->HasMemo())
        VU_TRY(MemoFile::Create(MemoFile::PathFor(path)));
    return DbfFile::Create(path, *layout);
}

Result<std::unique_ptr<Store>> Store::Open(const QString& path, OpenOptions options) {
    auto table = DbfFile::Open(path, ModeFor(options));
    VU_TRY(table);
    std::unique_ptr<Store> store(new Store(std::move(*table), options));
    if (store->Layout().HasMemo()) {
        auto memos = MemoFile::Open(MemoFile::PathFor(path), ModeFor(options));
        VU_TRY(memos);
        store->memos_ = std::move(*memos);
    }
    if (sys::IsFile(CdxFile::PathFor(path)))
        VU_TRY(store->AddIndex(CdxFile::PathFor(path)));
    return store;
}

Store::~Store() {
    std::ignore = Settle(); // at worst, the next opener rebuilds the indexes
}

Status Store::Settle() {
    const bool index_changed = std::ranges::any_of(indexes_, &CdxFile::WasChanged);
    if (!index_changed && (options_.readOnly || !table_->CanConfirm()))
        return {};
    Latch latch;
    VU_TRY(TakeLatch(latch, options_.readOnly ? sys::LockKind::Shared : sys::LockKind::Exclusive));
    VU_TRY(table_->ReadHeader());
    if (index_changed) {
        VU_TRY(table_->Sync());
        for (const auto& index : indexes_)
            VU_TRY(index->Settle());
    }
    return !options_.readOnly && table_->CanConfirm() ? table_->Confirm() : Status();
}

qint64 Store::Misses() const {
    qint64 misses = table_->Misses();
    for (const auto& index : indexes_)
        misses += index->Misses();
    return misses;
}

bool Store::IsRecent() const {
    return changes_when_verified_ == changes_in_process &&
           std::chrono::steady_clock::now() - verified_at_ < kRecent;
}

void Store::NoteVerified() {
    changes_when_verified_ = changes_in_process;
    verified_at_ = std::chrono::steady_clock::now();
}

bool Store::Verify() {
    NoteVerified();
    in_step_ = table_->IsUnchanged();
    return in_step_;
}

Status Store::TakeLatch(Latch& latch, sys::LockKind kind) {
    return IsShared() ? latch.Take(table_->File(), kLatchLock, kind) : Status();
}

/// Takes the latch and catches up with the files.
Status Store::Enter(Latch& latch, sys::LockKind kind) {
    VU_TRY(TakeLatch(latch, kind));
    if (in_step_ && (!IsShared() || Verify()))
        return {};
    ++generation_;
    table_->Forget();
    VU_TRY(table_->ReadHeader());
    for (const auto& index : indexes_)
        VU_TRY(index->Follow());
    NoteVerified();
    in_step_ = true;
    return {};
}

/// Runs a change of the table and its indexes. The caller has entered exclusively.
Status Store::Change(const std::function<Status()>& change) {
    in_step_ = false;
    ++generation_;
    ++changes_in_process;
    for (const auto& index : indexes_)
        VU_TRY(index->BeginChange());
    VU_TRY(change());
    for (const auto& index : indexes_)
        VU_TRY(index->EndChange());
    in_step_ = true;
    return {};
}

/// The texts reach the disk first, so that no record there can point to one that is not.
Status Store::SaveMemos(std::span<Draft> drafts) {
    for (Draft& draft : drafts) {
        for (const auto& [field, text] : draft.memos) {
            Layout().SetBytes(draft.bytes, field, {});
            if (text.isEmpty())
                continue;
            const auto block = memos_->Add(text);
            VU_TRY(block);
            VU_TRY(Layout().Write(draft.bytes, field, *block));
        }
    }
    return memos_ ? memos_->Sync() : Status();
}

Status Store::Update(RecNo record, Draft& draft) {
    Latch latch;
    VU_TRY(Enter(latch, sys::LockKind::Exclusive));
    if (record > table_->Count())
        return Damaged(table_->Path(), "it has lost records");
    const auto stored = table_->Read(record);
    VU_TRY(stored);
    // A record written as it stands changes nothing: the table, its indexes and its stamp stay as they are.
    if (draft.memos.empty() && *stored == draft.bytes)
        return {};
    const std::string before(*stored);
    VU_TRY(SaveMemos({&draft, 1}));
    return Change([&]() -> Status {
        VU_TRY(table_->Update(record, draft.bytes));
        for (const auto& index : indexes_)
            VU_TRY(index->Update(record, before, draft.bytes));
        return {};
    });
}

Status Store::Append(std::span<Draft> drafts, const std::function<Status(RecNo)>& claim) {
    Latch latch;
    VU_TRY(Enter(latch, sys::LockKind::Exclusive));
    const RecNo count = table_->Count();
    RecNo record = count + 1;
    VU_TRY(claim(record));
    VU_TRY(SaveMemos(drafts));
    std::string records;
    for (const Draft& draft : drafts)
        records += draft.bytes;
    const Status appended = Change([&]() -> Status {
        VU_TRY(table_->Append(records));
        for (const Draft& draft : drafts) {
            for (const auto& index : indexes_)
                VU_TRY(index->Update(record, {}, draft.bytes));
            ++record;
        }
        return {};
    });
    // When only an index failed: whoever tries again must not find this attempt's records in the table.
    if (!appended && table_->Count() != count)
        table_->UndoAppend(count);
    return appended;
}

Status Store::Commit() {
    if (table_->HasFailedSync()) {
        Latch latch;
        VU_TRY(TakeLatch(latch, sys::LockKind::Exclusive));
        VU_TRY(table_->WriteAgain());
    }
    // The indexes need no sync: after a power cut they are rebuilt.
    return table_->HasUnsyncedWrites() ? table_->Sync() : Status();
}

/// Runs a change after which the indexes are rebuilt.
Status Store::Rewrite(const std::function<Status()>& rewrite) {
    Latch latch;
    VU_TRY(Enter(latch, sys::LockKind::Exclusive));
    const Status rewritten = rewrite();
    in_step_ = false;
    VU_TRY(rewritten);
    return Enter(latch, sys::LockKind::Exclusive);
}

Status Store::Pack(const Progress& progress) {
    return Rewrite([&] { return table_->Pack(progress); });
}

Status Store::Zap() {
    return Rewrite([&]() -> Status {
        VU_TRY(table_->Zap());
        return memos_ ? memos_->Clear() : Status();
    });
}

std::optional<int> Store::FindIndex(const QString& path) const {
    const QString resolved = sys::Resolve(path);
    for (int i = 0; i < std::ssize(indexes_); ++i) {
        if (indexes_[i]->Path() == resolved)
            return i;
    }
    return {};
}

Status Store::AddIndex(const QString& path) {
    if (FindIndex(path))
        return {};
    auto index = CdxFile::Open(path, ModeFor(options_), *table_);
    VU_TRY(index);
    Latch latch;
    VU_TRY(Enter(latch, sys::LockKind::Shared));
    VU_TRY((*index)->Follow());
    indexes_.push_back(std::move(*index));
    return {};
}

Result<int> Store::CreateTags(std::span<const Tag> tags, const Progress& progress, const QString& path) {
    std::vector<TagKeys> compiled;
    for (const Tag& tag : tags) {
        auto keys = TagKeys::Compile(tag, Layout());
        VU_TRY(keys);
        compiled.push_back(std::move(*keys));
    }
    if (sys::IsFile(path))
        VU_TRY(AddIndex(path));

    // The progress steps may do anything, even use this table, so they must not run under its latch.
    VU_TRY(Read(Freshness::Latest, [] { return Status(); }));
    const Version collected = table_->Current();
    auto entries = CollectEntries(*table_, compiled, progress);
    Latch latch;
    VU_TRY(Enter(latch, sys::LockKind::Exclusive));
    if (table_->Current() != collected)
        entries = CollectEntries(*table_, compiled);
    VU_TRY(entries);

    if (const auto position = FindIndex(path)) {
        VU_TRY(Change([&]() -> Status {
            VU_TRY(table_->Touch());
            return indexes_[*position]->AddTags(compiled, std::move(*entries));
        }));
        return *position;
    }
    auto index = CdxFile::Create(path, ModeFor(options_), *table_, compiled, std::move(*entries));
    VU_TRY(index);
    indexes_.push_back(std::move(*index));
    return static_cast<int>(indexes_.size() - 1);
}

} // namespace table
