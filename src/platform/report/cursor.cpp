#include "platform/report/cursor.h"

#include <QDir>
#include <QScopeGuard>

#include "platform/report/fault.h"
#include "platform/runtime/code_page.h"
#include "platform/system/files.h"

namespace report {
namespace {

QString Locate(const QString& file, const QString& layout_folder) {
    return QDir::cleanPath(QDir(layout_folder).filePath(QString(file).replace('\\', '/')));
}

/// As the tag has it: texts by their bytes in the code page, over the length of the bound.
std::weak_ordering CompareKey(const Value& key, const Value& bound) {
    if (!key.IsText())
        return key <=> bound;
    const QByteArray key_bytes = cp850::Encode(key.AsText()).value_or("");
    const QByteArray bound_bytes = cp850::Encode(bound.AsText()).value_or("");
    return key_bytes.left(bound_bytes.size()).compare(bound_bytes) <=> 0;
}

/// Until the guard goes, moves stop on deleted records if the table asks for them.
[[nodiscard]] auto ShowDeleted(const Table& table) {
    const bool were_hidden = table::HidesDeleted();
    table::SetHideDeleted(were_hidden && !table.deleted);
    return qScopeGuard([were_hidden] { table::SetHideDeleted(were_hidden); });
}

/// The failure's text, after the name of its file where the text does not give it: an index, for one.
QString Named(const Failure& failure) {
    const QString name = sys::FileNameOf(failure.path);
    return name.isEmpty() || failure.text.contains(name) ? failure.text : name + ": " + failure.text;
}

} // namespace

template <class Outcome>
void Cursor::Check(const Outcome& outcome) const {
    if (!outcome) {
        const Failure& failure = outcome.Error();
        throw Fault{table_.line, "table " + sys::Shown(table_.file) + ": " + Named(failure), failure.kind,
                    failure.kind == Failure::Damaged ? failure.path : QString()};
    }
}

Cursor::Cursor(const Table& table, const QString& layout_folder) : table_(table) {
    auto area = table::WorkArea::Open(Locate(table.file, layout_folder), {.readOnly = true}, table.alias);
    Check(area);
    area_ = *std::move(area);
    if (!table.index.isEmpty())
        Check(area_->AddIndex(Locate(table.index, layout_folder)));
    if (table.tag.isEmpty())
        Check(area_->SetOrder(0));
    else
        UseTag();
    Clear();
}

void Cursor::UseTag() {
    Check(area_->SetOrder(table_.tag));
    const table::Tag tag = area_->Tags().at(area_->Order() - 1);
    const Result<Expression> key = area_->Compile(tag.key);
    Check(key);
    key_type_ = key->Type();
    descending_ = tag.descending;
}

Value Cursor::Get(int position) const {
    Result<Value> value = area_->Get(position);
    Check(value);
    return *std::move(value);
}

bool Cursor::First(const Value& lowest, const Value& highest) {
    const auto shown = ShowDeleted(table_);
    const Value& first = descending_ ? highest : lowest;
    last_ = descending_ ? lowest : highest;
    Check(first.IsNil() ? area_->GoTop() : area_->Seek(first, {.soft = true}));
    return StayInRange();
}

bool Cursor::Next() {
    const auto shown = ShowDeleted(table_);
    Check(area_->Skip());
    return StayInRange();
}

void Cursor::Clear() {
    Check(area_->GoTo(0));
}

bool Cursor::StayInRange() {
    if (area_->Eof() || last_.IsNil())
        return !area_->Eof();

    const Result<Value> key = area_->KeyValue();
    Check(key);
    const std::weak_ordering order = CompareKey(*key, last_);
    const bool beyond = descending_ ? order < 0 : order > 0;
    if (beyond)
        Clear();
    return !beyond;
}

} // namespace report
