#include "platform/table/cursor.h"

namespace table {
namespace {

bool hide_deleted = true;

} // namespace

void SetHideDeleted(bool hide) {
    hide_deleted = hide;
}

bool HidesDeleted() {
    return hide_deleted;
}

Cursor::Cursor(Store& store, std::optional<TagId> order, Position& position)
    : store_(store), table_(store.Table()), position_(position) {
    if (order) {
        CdxFile& index = *store.Indexes()[order->file];
        tag_ = &index.Tags()[order->tag];
        tree_.emplace(index.Tree(order->tag));
    }
}

Direction Cursor::DirectionOf(Way way) const {
    return (way == kForward) != tag_->Format().descending ? Direction::Up : Direction::Down;
}

/// What a walk passes just before the entries that begin with `key`. No entry equals it, because no
/// record number is all zeros or all ones.
std::string Cursor::BoundBefore(std::string key, Way way) const {
    key.resize(tag_->Format().EntrySize(), DirectionOf(way) == Direction::Up ? '\x00' : '\xFF');
    return key;
}

std::string Cursor::EntryOf(const Position& position) const {
    if (position.place && position.place.leaf->format == tag_->Format())
        return std::string(position.place.Entry());
    return tag_->EntryOf(position.bytes, position.record);
}

void Cursor::SetEof() {
    position_.record = table_.Count() + 1;
    position_.eof = true;
    position_.bytes.assign(table_.Layout().Length(), ' ');
    position_.place = {};
}

Status Cursor::Load(RecNo record) {
    if (record < 1 || record > table_.Count()) {
        SetEof();
        return {};
    }
    const auto bytes = table_.Read(record);
    VU_TRY(bytes);
    position_.record = record;
    position_.eof = false;
    position_.bytes = *bytes;
    return {};
}

Status Cursor::GoTo(RecNo record) {
    position_.place = {};
    position_.bof = table_.Count() == 0;
    return Load(record);
}

/// From the record or the place just reached, goes on to the first record that is not hidden.
Status Cursor::Land(Way way) {
    while (true) {
        if (tag_ && position_.place) {
            const quint32 record = tag_->Format().RecordOf(position_.place.Entry());
            if (record < 1 || record > static_cast<quint32>(table_.Count()))
                return tree_->Damage("it names a record that its table does not have");
            position_.record = static_cast<RecNo>(record);
        }
        VU_TRY(Load(!tag_ || position_.place ? position_.record : 0));
        if (position_.eof || !hide_deleted || position_.bytes[0] != RecordLayout::kDeletedFlag)
            return {};
        VU_TRY(Step(way));
    }
}

Status Cursor::Step(Way way) {
    if (tag_)
        return tree_->Advance(position_.place, DirectionOf(way));
    position_.record += way;
    return {};
}

/// Lands on the first record beyond `bound`.
Status Cursor::Start(std::string_view bound, Way way) {
    auto place = tree_->Find(bound, DirectionOf(way));
    VU_TRY(place);
    position_.place = std::move(*place);
    position_.generation = store_.Generation();
    return Land(way);
}

/// Lands on the first record that a walk this way meets.
Status Cursor::GoToEnd(Way way) {
    position_.record = way == kForward ? 1 : table_.Count();
    position_.place = {};
    VU_TRY(tag_ ? Start(BoundBefore({}, way), way) : Land(way));
    position_.bof = position_.eof;
    return {};
}

/// Lands on the neighbour of `from`. A record that the tag leaves out has those of its key.
Status Cursor::Resume(const Position& from, Way way) {
    if (from.eof)
        return way == kForward ? Load(0) : GoBottom();
    if (tag_ && !(from.place && from.generation == store_.Generation()))
        return Start(EntryOf(from), way);
    position_.record = from.record;
    position_.place = from.place;
    position_.generation = from.generation;
    VU_TRY(Step(way));
    return Land(way);
}

Status Cursor::Skip(const Position& from, int count) {
    const Way way = count > 0 ? kForward : kBackward;
    VU_TRY(Resume(from, way));
    for (count -= way; count != 0 && !position_.eof; count -= way) {
        VU_TRY(Step(way));
        VU_TRY(Land(way));
    }
    const bool passed_top = position_.eof && way == kBackward;
    if (passed_top)
        VU_TRY(GoTop());
    position_.bof = passed_top || (position_.eof && from.eof && from.bof);
    return {};
}

Status Cursor::Seek(const Value& key, SeekOptions options) {
    if (key.Kind() != tag_->Type())
        return Failure{Failure::Invalid, "The key is not of the type of tag " + tag_->Definition().name};
    position_.bof = position_.found = false;
    auto prefix = EncodeKey(key);
    if (!prefix)
        return Load(0);

    // A text longer than the keys matches none, unless all the rest is blank; it sorts after its beginning.
    const size_t length = tag_->Format().length;
    const bool can_match = prefix->find_first_not_of(' ', length) == std::string::npos;
    prefix->resize(std::min(prefix->size(), length));
    if (can_match) {
        const Way way = options.last ? kBackward : kForward;
        VU_TRY(Start(BoundBefore(*prefix, way), way));
        position_.found = !position_.eof && position_.place.Entry().starts_with(*prefix);
    }
    if (position_.found)
        return {};
    if (!options.soft)
        return Load(0);
    return Start(BoundBefore(*prefix, tag_->Format().descending ? kForward : kBackward), kForward);
}

Result<int> Cursor::KeyCount() {
    if (!tag_)
        return table_.Count();
    return tree_->CountBeyond(BoundBefore({}, kForward), DirectionOf(kForward));
}

Result<int> Cursor::KeyPosition() {
    if (position_.eof || (tag_ && !tag_->Includes(position_.bytes)))
        return 0;
    if (!tag_)
        return position_.record;
    const auto before = tree_->CountBeyond(EntryOf(position_), DirectionOf(kBackward));
    VU_TRY(before);
    return *before + 1;
}

} // namespace table
