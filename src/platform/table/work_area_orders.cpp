// The position of a work area, and its orders.

#include <algorithm>

#include "platform/runtime/text.h"
#include "platform/table/work_area_state.h"

namespace table {

using enum Store::Freshness;

RecNo WorkArea::Record() const {
    return state_->position.record;
}

Result<RecNo> WorkArea::LastRecord() const {
    VU_TRY(state_->store->Read(Latest, [] { return Status(); }));
    return LastRecordSeen();
}

RecNo WorkArea::LastRecordSeen() const {
    return state_->store->Table().Count();
}

bool WorkArea::Eof() const {
    return state_->position.eof;
}

bool WorkArea::Bof() const {
    return state_->position.bof;
}

bool WorkArea::Found() const {
    return state_->position.found;
}

void WorkArea::SetFound(bool found) {
    state_->position.found = found;
}

Status WorkArea::GoTop() {
    return state_->Move(Latest, [](Cursor& cursor) { return cursor.GoTop(); });
}

Status WorkArea::GoBottom() {
    return state_->Move(Latest, [](Cursor& cursor) { return cursor.GoBottom(); });
}

Status WorkArea::GoTo(RecNo record) {
    return state_->Move(Latest, [&](Cursor& cursor) { return cursor.GoTo(record); });
}

Status WorkArea::State::Reread() {
    const bool bof = position.bof, found = position.found;
    VU_TRY(Move(Latest, [&](Cursor& cursor) { return cursor.GoTo(position.eof ? 0 : position.record); }));
    position.bof = bof;
    position.found = found;
    return {};
}

Status WorkArea::Skip(int count) {
    if (count == 0)
        return state_->Reread();
    return state_->Move(Recent, [&](Cursor& cursor) { return cursor.Skip(state_->position, count); });
}

Status WorkArea::Seek(const Value& key, SeekOptions options) {
    if (!state_->order)
        return state_->Refusal("A seek needs a controlling order");
    return state_->Move(Latest, [&](Cursor& cursor) { return cursor.Seek(key, options); });
}

Status WorkArea::Locate(const std::function<bool()>& matches) {
    while (!Eof() && ((IsDeleted() && HidesDeleted()) || !matches()))
        VU_TRY(Skip());
    SetFound(!Eof());
    return {};
}

std::vector<TagId> WorkArea::State::TagIds() const {
    std::vector<TagId> ids;
    for (int file = 0; file < std::ssize(store->Indexes()); ++file) {
        for (int tag = 0; tag < std::ssize(store->Indexes()[file]->Tags()); ++tag)
            ids.push_back({file, tag});
    }
    return ids;
}

std::vector<Tag> WorkArea::Tags() const {
    std::vector<Tag> tags;
    for (const TagId id : state_->TagIds())
        tags.push_back(state_->KeysOf(id).Definition());
    return tags;
}

QString WorkArea::IndexPath() const {
    const auto& indexes = state_->store->Indexes();
    return indexes.empty() ? QString() : indexes[state_->order.value_or(TagId()).file]->Path();
}

Status WorkArea::AddIndex(const QString& path) {
    VU_TRY(state_->Flush());
    return state_->store->AddIndex(path);
}

Status WorkArea::SetOrder(int position) {
    const auto ids = state_->TagIds();
    if (position < 0 || position > std::ssize(ids))
        return Failure{Failure::Missing, QString("There is no order %1").arg(position), Path()};
    state_->order = position == 0 ? std::nullopt : std::optional(ids[position - 1]);
    state_->position.place = {};
    return {};
}

Status WorkArea::SetOrder(QStringView tag) {
    const auto ids = state_->TagIds();
    for (int i = 0; i < std::ssize(ids); ++i) {
        if (tag.compare(state_->KeysOf(ids[i]).Definition().name, Qt::CaseInsensitive) == 0)
            return SetOrder(i + 1);
    }
    return Failure{Failure::Missing, "There is no tag " + tag.toString(), Path()};
}

int WorkArea::Order() const {
    const auto ids = state_->TagIds();
    return state_->order ? static_cast<int>(std::ranges::find(ids, *state_->order) - ids.begin()) + 1 : 0;
}

QString WorkArea::OrderName() const {
    return state_->order ? state_->KeysOf(*state_->order).Definition().name : QString();
}

Result<Value> WorkArea::KeyValue() const {
    if (!state_->order)
        return Value();
    const TagKeys& keys = state_->KeysOf(*state_->order);
    const Value key = keys.KeyOf(state_->position.bytes);
    return key.IsText() ? Value(PadR(key.AsText(), keys.Format().length)) : key;
}

Result<int> WorkArea::State::Count(Result<int> (Cursor::*count)()) {
    VU_TRY(Flush());
    Result<int> counted = 0;
    VU_TRY(store->Read(Latest, [&] {
        counted = (Cursor(*store, order, position).*count)();
        return Status();
    }));
    return counted;
}

Result<int> WorkArea::KeyCount() {
    return state_->Count(&Cursor::KeyCount);
}

Result<int> WorkArea::KeyPosition() {
    return state_->Count(&Cursor::KeyPosition);
}

Status WorkArea::CreateTags(std::span<const Tag> tags, const Progress& progress, const QString& indexPath) {
    VU_TRY(state_->CheckWritable());
    VU_TRY(state_->Flush());
    if (tags.empty())
        return GoTop();
    const auto file =
        state_->store->CreateTags(tags, progress, indexPath.isEmpty() ? CdxFile::PathFor(Path()) : indexPath);
    VU_TRY(file);
    for (const TagId id : state_->TagIds()) {
        if (id.file == *file && state_->KeysOf(id).Definition() == tags.back())
            state_->order = id;
    }
    return GoTop();
}

} // namespace table
