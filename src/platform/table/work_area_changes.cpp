// The changes made through a work area, and its locks.

#include "platform/table/work_area_state.h"

namespace table {
namespace {

/// AppendFrom writes so many records at a time.

/// A field that two tables have in common, counted from 0 in each.
struct CommonField {
    int from, to;
    bool sameBytes;
};

std::vector<CommonField> CommonFields(const RecordLayout& source, const RecordLayout& target) {
    std::vector<CommonField> common;
    for (int from = 0; from < std::ssize(source.Fields()); ++from) {
        const Field& field = source.Fields()[from];
        if (const auto to = target.Find(field.name))
            common.push_back({from, *to, field == target.Fields()[*to] && field.type != FieldType::Memo});
    }
    return common;
}

} // namespace

Status WorkArea::State::CheckWritable() const {
    return store->Options().readOnly ? Refusal("The table is open for reading only") : Status();
}

Status WorkArea::State::CheckExclusive() const {
    return store->IsShared() ? Refusal("The table must be open exclusively") : CheckWritable();
}

Status WorkArea::State::CheckLocked() const {
    VU_TRY(CheckWritable());
    if (position.eof)
        return Refusal("There is no current record");
    if (!locks.HoldsFile() && !locks.Holds(position.record))
        return Refusal(QString("Record %1 is not locked").arg(position.record));
    return {};
}

Status WorkArea::State::Flush() {
    if (!changed)
        return {};
    Draft draft{position.bytes, memos};
    VU_TRY(store->Update(position.record, draft));
    position.bytes = std::move(draft.bytes);
    position.place = {};
    memos.clear();
    changed = false;
    return {};
}

Status WorkArea::Append() {
    State& state = *state_;
    VU_TRY(state.CheckWritable());
    VU_TRY(state.Flush());
    Draft blank{state.layout.Blank()};
    RecNo record = 0;
    const Status appended = state.store->Append({&blank, 1}, [&](RecNo next) {
        record = next;
        return state.locks.Lock(next);
    });
    if (!appended) {
        std::ignore = state.locks.Unlock(record);
        return appended;
    }
    state.position = {.record = record, .eof = false, .bytes = std::move(blank.bytes)};
    return {};
}

Result<RecNo> WorkArea::State::AppendUnlocked(std::span<Draft> drafts) {
    RecNo last = 0;
    VU_TRY(store->Append(drafts, [&](RecNo first) -> Status {
        last = first + static_cast<int>(drafts.size()) - 1;
        VU_TRY(locks.Lock(first)); // refused while another area has locked the file
        return locks.Unlock(first);
    }));
    return last;
}

Status WorkArea::AppendFrom(WorkArea& source, const std::function<bool()>& accept) {
    State& state = *state_;
    const State& origin = *source.state_;
    VU_TRY(state.CheckWritable());
    if (&source == this)
        return state.Refusal("A work area cannot be appended to itself");
    VU_TRY(state.Flush());
    const auto fields = CommonFields(origin.layout, state.layout);
    const auto copy = [&](Draft& draft) -> Status {
        draft.bytes[0] = origin.position.bytes[0];
        for (const auto& [from, to, sameBytes] : fields) {
            if (sameBytes) {
                state.layout.SetBytes(draft.bytes, to, origin.layout.Bytes(origin.position.bytes, from));
                continue;
            }
            const auto value = origin.Get(from);
            VU_TRY(value);
            VU_TRY(state.Put(draft.bytes, draft.memos, to, *value));
        }
        return {};
    };

    // The two may be one file, whose new records must not be copied again.
    const auto last_of_source = source.LastRecord();
    VU_TRY(last_of_source);
    VU_TRY(source.GoTop());
    std::vector<Draft> batch;
    while (!source.Eof()) {
        if (source.Record() <= *last_of_source && (!accept || accept()))
            VU_TRY(copy(batch.emplace_back(Draft{state.layout.Blank()})));
        VU_TRY(source.Skip());
        if (std::ssize(batch) == kLargestAppend || (source.Eof() && !batch.empty())) {
            const auto last = state.AppendUnlocked(batch);
            VU_TRY(last);
            VU_TRY(GoTo(*last));
            batch.clear();
        }
    }
    return {};
}

bool WorkArea::IsDeleted() const {
    return state_->position.bytes[0] == RecordLayout::kDeletedFlag;
}

Status WorkArea::State::SetDeleteFlag(char flag) {
    VU_TRY(CheckLocked());
    position.bytes[0] = flag;
    changed = true;
    return {};
}

Status WorkArea::Delete() {
    return state_->SetDeleteFlag(RecordLayout::kDeletedFlag);
}

Status WorkArea::Recall() {
    return state_->SetDeleteFlag(RecordLayout::kLiveFlag);
}

Status WorkArea::Commit() {
    VU_TRY(state_->Flush());
    return state_->store->Commit();
}

void WorkArea::DropChanges() {
    state_->memos.clear();
    state_->changed = false;
}

Status WorkArea::Pack(const Progress& progress) {
    VU_TRY(state_->CheckExclusive());
    VU_TRY(UnlockAll());
    VU_TRY(GoTo(0)); // whatever happens, the old record numbers mean nothing afterwards
    VU_TRY(state_->store->Pack(progress));
    return GoTop();
}

Status WorkArea::Zap() {
    VU_TRY(state_->CheckExclusive());
    VU_TRY(UnlockAll());
    VU_TRY(GoTo(0));
    VU_TRY(state_->store->Zap());
    return GoTop();
}

Status WorkArea::LockRecord() {
    State& state = *state_;
    const RecNo record = Record();
    if (Eof() || state.locks.Holds(record))
        return {};
    if (state.locks.HoldsFile())
        return state.locks.Lock(record);
    const Status locked = state.locks.Lock(record);
    // After a refusal too: the holder may have written its name into the record.
    const Status read = state.Reread();
    if (locked && !read) {
        std::ignore = state.locks.Unlock(record);
        return read;
    }
    return locked;
}

Status WorkArea::LockFile() {
    if (IsFileLocked())
        return {};
    VU_TRY(state_->locks.LockFile());
    return state_->changed ? Status() : state_->Reread();
}

Status WorkArea::Unlock(RecNo record) {
    VU_TRY(state_->Flush());
    return state_->locks.Unlock(record);
}

Status WorkArea::UnlockAll() {
    VU_TRY(state_->Flush());
    return state_->locks.UnlockAll();
}

bool WorkArea::IsLocked(RecNo record) const {
    return state_->locks.Holds(record);
}

bool WorkArea::IsFileLocked() const {
    return state_->locks.HoldsFile();
}

std::vector<RecNo> WorkArea::LockedRecords() const {
    return state_->locks.Records();
}

sys::File& WorkArea::SharedFile() {
    return state_->store->Table().File();
}

void WorkArea::WatchClose(std::function<void()> closing) {
    state_->closing = std::move(closing);
}

} // namespace table
