#pragma once

#include "platform/table/cursor.h"
#include "platform/table/record_locks.h"

namespace table {

/// What the work_area*.cpp files share.
class WorkArea::State {
public:
    State(std::unique_ptr<Store> open_store, QString name)
        : alias(std::move(name)),
          store(std::move(open_store)),
          layout(store->Layout()),
          locks(store->IsShared() ? &store->Table().File() : nullptr, store->Options().readOnly) {}

    /// Writes the record buffer, if it has changed. After a failure it still counts as changed.
    Status Flush();

    /// Writes the record buffer and has `move` find the new position. A failure leaves the old one.
    template <class Motion>
    Status Move(Store::Freshness freshness, const Motion& move) {
        if (changed)
            VU_TRY(Flush());
        VU_TRY(store->Read(freshness, [&] {
            spare_.found = false;
            Cursor cursor(*store, order, spare_);
            return move(cursor);
        }));
        position.Swap(spare_);
        return {};
    }

    /// Writes the record buffer and reads the record again; the flags stay.
    Status Reread();
    Result<int> Count(Result<int> (Cursor::*count)());

    Failure Refusal(const QString& reason) const { return {Failure::Invalid, reason, store->Table().Path()}; }
    Status CheckWritable() const;
    Status CheckExclusive() const;
    /// Whether the current record may be changed.
    Status CheckLocked() const;
    Status CheckField(int position) const;
    Status SetDeleteFlag(char flag);

    /// Fields count from 0 here.
    Result<Value> Get(int field) const;
    Result<QByteArray> GetMemo(int field) const;
    Status Put(std::string& bytes, std::map<int, QByteArray>& texts, int field, const Value& value) const;
    /// Appends records that stay unlocked, and gives the last one's number.
    Result<RecNo> AppendUnlocked(std::span<Draft> drafts);

    /// Of all index files, in order.
    std::vector<TagId> TagIds() const;
    const TagKeys& KeysOf(TagId id) const { return store->Indexes()[id.file]->Tags()[id.tag]; }

    const QString alias;
    const std::unique_ptr<Store> store;
    const RecordLayout& layout;
    RecordLocks locks;
    std::optional<TagId> order;

    Position position;               ///< its bytes are the record buffer
    std::map<int, QByteArray> memos; ///< the memo texts put since the buffer was last written
    bool changed = false;
    std::function<void()> closing; ///< see WatchClose

private:
    Position spare_;
};

} // namespace table
