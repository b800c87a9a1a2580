#include "platform/table/tag_keys.h"

#include <bit>

#include "platform/runtime/code_page.h"
#include "platform/table/field_scope.h"

namespace table {
namespace {

constexpr int kNumberKeyLength = sizeof(double);

/// The double's bits, changed so that their bytes compare as the numbers do.
std::string EncodeDouble(double number) {
    constexpr quint64 kSign = quint64{1} << 63;
    const auto bits = std::bit_cast<quint64>(number);
    std::string key(kNumberKeyLength, '\0');
    qToBigEndian<quint64>(number < 0 ? ~bits : bits | kSign, key.data());
    return key;
}

Failure Refusal(const Tag& tag, const QString& reason) {
    return {Failure::Invalid, "Tag " + tag.name + ": " + reason};
}

} // namespace

std::optional<std::string> EncodeKey(const Value& value) {
    if (value.IsNumber())
        return EncodeDouble(value.AsNumber().Trimmed().ToDouble());
    if (value.IsDate())
        return EncodeDouble(value.AsDate().JulianDay());
    const auto bytes = cp850::Encode(value.AsText());
    return bytes ? std::optional(bytes->toStdString()) : std::nullopt;
}

Result<TagKeys> TagKeys::Compile(const Tag& tag, const RecordLayout& layout) {
    const auto subject = std::make_shared<std::string_view>();
    const auto read = [subject, &layout](int field) { return layout.Read(*subject, field); };
    const FieldScope scope(layout, read, FieldScope::Memos::Hidden);

    const auto key = Expression::Compile(tag.key, scope);
    if (!key)
        return Refusal(tag, key.Error().text);
    TagKeys keys(tag, subject, *key);

    if (!tag.condition.trimmed().isEmpty()) {
        const auto condition = Expression::Compile(tag.condition, scope);
        if (!condition)
            return Refusal(tag, condition.Error().text);
        if (condition->Type() != Value::Type::Logic)
            return Refusal(tag, "the condition is neither true nor false");
        keys.condition_ = *condition;
    }

    if (key->Type() == Value::Type::Number || key->Type() == Value::Type::Date) {
        keys.format_ = {kNumberKeyLength, '\0', tag.descending};
    } else if (key->Type() == Value::Type::Text) {
        const int length = keys.KeyOf(layout.Blank()).AsText().size();
        keys.format_ = {length, ' ', tag.descending};
    }
    if (keys.format_.length < 1 || keys.format_.length > KeyFormat::kMaxLength) {
        return Refusal(
            tag,
            QString("a key is a number, a date or a text of 1 to %1 characters").arg(KeyFormat::kMaxLength));
    }
    return keys;
}

bool TagKeys::Includes(std::string_view record) const {
    *subject_ = record;
    return !condition_ || condition_->Holds();
}

Value TagKeys::KeyOf(std::string_view record) const {
    *subject_ = record;
    return key_.Evaluate();
}

void TagKeys::AppendEntry(std::string& entries, std::string_view record, RecNo number) const {
    const size_t start = entries.size();
    entries.append(format_.EntrySize(), format_.padding);
    char* const entry = &entries[start];
    if (const auto key = EncodeKey(KeyOf(record)))
        key->copy(entry, format_.length);
    format_.SetRecord(entry, number);
}

std::string TagKeys::EntryOf(std::string_view record, RecNo number) const {
    std::string entry;
    AppendEntry(entry, record, number);
    return entry;
}

Result<std::vector<std::string>> CollectEntries(DbfFile& table, std::span<const TagKeys> tags,
                                                const Progress& progress) {
    std::vector<std::string> entries(tags.size());
    for (size_t i = 0; i < tags.size(); ++i)
        entries[i].reserve(static_cast<size_t>(table.Count()) * tags[i].Format().EntrySize());
    VU_TRY(table.Scan([&](RecNo number, std::string_view record) {
        bool included = false;
        for (size_t i = 0; i < tags.size(); ++i) {
            // The tags of a table mostly have the same condition.
            if (i == 0 || tags[i].Definition().condition != tags[i - 1].Definition().condition)
                included = tags[i].Includes(record);
            if (included)
                tags[i].AppendEntry(entries[i], record, number);
        }
        progress.Reached(number);
        return Status();
    }));
    return entries;
}

} // namespace table
