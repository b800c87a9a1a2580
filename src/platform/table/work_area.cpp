// Opening a work area, and its fields.

#include "platform/runtime/code_page.h"
#include "platform/system/files.h"
#include "platform/table/field_scope.h"
#include "platform/table/work_area_state.h"

namespace table {
namespace {

Failure NoSuchField(const WorkArea& area, QStringView name) {
    return {Failure::Missing, "There is no field " + name.toString(), area.Path()};
}

} // namespace

Result<std::unique_ptr<WorkArea>> WorkArea::Open(const QString& path, OpenOptions options,
                                                 const QString& alias) {
    auto store = Store::Open(path, options);
    VU_TRY(store);
    const QString name = alias.isEmpty() ? sys::BaseNameOf(path) : alias;
    std::unique_ptr<WorkArea> area(new WorkArea(std::make_unique<State>(std::move(*store), name.toUpper())));
    if (!area->Tags().empty())
        VU_TRY(area->SetOrder(1));
    VU_TRY(area->GoTop());
    return area;
}

WorkArea::WorkArea(std::unique_ptr<State> state) : state_(std::move(state)) {}

WorkArea::~WorkArea() {
    if (const auto closing = std::exchange(state_->closing, {}))
        closing();
    std::ignore = state_->Flush();
}

const QString& WorkArea::Alias() const {
    return state_->alias;
}

const QString& WorkArea::Path() const {
    return state_->store->Table().Path();
}

bool WorkArea::IsShared() const {
    return state_->store->IsShared();
}

bool WorkArea::IsReadOnly() const {
    return state_->store->Options().readOnly;
}

int WorkArea::HeaderLength() const {
    return state_->store->Table().HeaderLength();
}

int WorkArea::RecordLength() const {
    return state_->layout.Length();
}

const Structure& WorkArea::Fields() const {
    return state_->layout.Fields();
}

int WorkArea::FieldPos(QStringView name) const {
    return state_->layout.Find(name).value_or(-1) + 1;
}

Status WorkArea::State::CheckField(int number) const {
    if (number < 1 || number > std::ssize(layout.Fields()))
        return Failure{Failure::Missing, QString("There is no field %1").arg(number), store->Table().Path()};
    return {};
}

Result<QByteArray> WorkArea::State::GetMemo(int field) const {
    if (const auto put = memos.find(field); put != memos.end())
        return put->second;
    const auto block = layout.Read(position.bytes, field);
    return store->Memos().Read(block ? block->AsNumber().ToInt64() : -1);
}

Result<Value> WorkArea::State::Get(int field) const {
    if (layout.Fields()[field].type == FieldType::Memo) {
        const auto text = GetMemo(field);
        VU_TRY(text);
        return cp850::Decode(*text);
    }
    if (auto value = layout.Read(position.bytes, field))
        return std::move(*value);
    return Damaged(store->Table().Path(), QString("field %1 of record %2 holds no value")
                                              .arg(layout.Fields()[field].name)
                                              .arg(position.record));
}

Result<Value> WorkArea::Get(int position) const {
    VU_TRY(state_->CheckField(position));
    return state_->Get(position - 1);
}

Result<Value> WorkArea::Get(QStringView name) const {
    const auto field = state_->layout.Find(name);
    return field ? state_->Get(*field) : NoSuchField(*this, name);
}

Status WorkArea::State::Put(std::string& bytes, std::map<int, QByteArray>& texts, int field,
                            const Value& value) const {
    if (layout.Fields()[field].type != FieldType::Memo) {
        const Status written = layout.Write(bytes, field, value);
        return written ? written : Refusal(written.Error().text);
    }
    const auto text = EncodeText(layout.Fields()[field], value);
    if (!text)
        return Refusal(text.Error().text);
    texts[field] = *text;
    return {};
}

Status WorkArea::Put(int position, const Value& value) {
    VU_TRY(state_->CheckField(position));
    VU_TRY(state_->CheckLocked());
    VU_TRY(state_->Put(state_->position.bytes, state_->memos, position - 1, value));
    state_->changed = true;
    return {};
}

Status WorkArea::Put(QStringView name, const Value& value) {
    const int position = FieldPos(name);
    return position != 0 ? Put(position, value) : NoSuchField(*this, name);
}

QByteArray WorkArea::GetBytes(int position) const {
    if (!state_->CheckField(position))
        return {};
    return QByteArrayView(state_->layout.Bytes(state_->position.bytes, position - 1)).toByteArray();
}

QByteArray WorkArea::GetAllBytes() const {
    // The fields lie end to end after the delete flag.
    const std::string_view record = state_->position.bytes;
    return record.empty() ? QByteArray() : QByteArray(record.data() + 1, qsizetype(record.size()) - 1);
}

Status WorkArea::PutBytes(int position, QByteArrayView bytes) {
    VU_TRY(state_->CheckField(position));
    const Field& field = Fields()[position - 1];
    if (field.type == FieldType::Memo || bytes.size() != field.length)
        return Put(position, cp850::Decode(bytes)); // every byte has a character of its own
    VU_TRY(state_->CheckLocked());
    state_->layout.SetBytes(state_->position.bytes, position - 1, {bytes.data(), size_t(bytes.size())});
    state_->changed = true;
    return {};
}

Result<Expression> WorkArea::Compile(QStringView text) const {
    const auto read = [state = state_.get()](int field) {
        auto value = state->Get(field);
        return value ? std::optional(std::move(*value)) : std::nullopt;
    };
    return Expression::Compile(text, FieldScope(state_->layout, read, FieldScope::Memos::Readable, Alias()));
}

} // namespace table
