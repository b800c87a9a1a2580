#pragma once

#include "platform/table/store.h"

namespace table {

/// A tag of a store: which of its index files, and which tag there, both from 0.
struct TagId {
    int file = 0, tag = 0;

    bool operator==(const TagId&) const = default;
};

/// Where a work area stands, and the record that it found there.
struct Position {
    RecNo record = 1;
    bool eof = true, bof = false, found = false;
    std::string bytes = {};
    /// The entry by which the record was reached; none when it was reached otherwise or has changed.
    Place place = {};
    qint64 generation = 0; ///< the store's, when the place was found

    /// Member by member: std::swap would move the record's string three times, at every step of a scan.
    void Swap(Position& other) {
        std::swap(record, other.record);
        std::swap(eof, other.eof);
        std::swap(bof, other.bof);
        std::swap(found, other.found);
        bytes.swap(other.bytes);
        place.leaf.swap(other.place.leaf);
        std::swap(place.index, other.place.index);
        std::swap(generation, other.generation);
    }
};

/// Moves a position through one order. It lives for one look at a store; see Store::Read.
class Cursor {
public:
    /// Without a tag, the order is the natural one.
    Cursor(Store& store, std::optional<TagId> order, Position& position);

    Status GoTo(RecNo record);
    Status GoTop() { return GoToEnd(kForward); }
    Status GoBottom() { return GoToEnd(kBackward); }
    Status Skip(const Position& from, int count);
    /// Needs a tag.
    Status Seek(const Value& key, SeekOptions options);

    Result<int> KeyCount();
    Result<int> KeyPosition();

private:
    /// In the order as its user sees it, which for a descending tag is against the tree's.
    enum Way { kBackward = -1, kForward = 1 };

    Direction DirectionOf(Way way) const;
    std::string BoundBefore(std::string key, Way way) const;
    std::string EntryOf(const Position& position) const;
    void SetEof();
    Status Load(RecNo record);
    Status Start(std::string_view bound, Way way);
    Status Step(Way way);
    Status Land(Way way);
    Status Resume(const Position& from, Way way);
    Status GoToEnd(Way way);

    Store& store_;
    DbfFile& table_;
    Position& position_;
    const TagKeys* tag_ = nullptr;
    std::optional<CdxTree> tree_;
};

} // namespace table
