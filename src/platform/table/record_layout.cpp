#include "platform/table/record_layout.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/code_page.h"
#include "platform/runtime/text.h"

namespace table {
namespace {

constexpr int kMaxNameLength = 10;
constexpr int kMaxFields = 2046; // the header's length is a 16-bit number, and so is the record's
constexpr int kMaxRecordLength = 65535;
constexpr int kMaxNumberLength = 38;
constexpr int kDateLength = 8;
constexpr int kMemoLength = 10;

Failure Refusal(const Field& field, const QString& reason) {
    return {Failure::Invalid, "Field " + field.name + ": " + reason};
}

bool IsValidName(const QString& name) {
    const auto printable = [](QChar c) { return c > u' ' && c <= u'~'; };
    return !name.isEmpty() && name.size() <= kMaxNameLength && std::ranges::all_of(name, printable);
}

bool IsValidSize(const Field& field) {
    if (field.type != FieldType::Number && field.decimals != 0)
        return false;
    switch (field.type) {
        case FieldType::Character: return field.length >= 1 && field.length < kMaxRecordLength;
        case FieldType::Date: return field.length == kDateLength;
        case FieldType::Logic: return field.length == 1;
        case FieldType::Memo: return true;
        case FieldType::Number:
            return field.length >= 1 && field.length <= kMaxNumberLength && field.decimals >= 0 &&
                   field.decimals <= std::max(0, field.length - 2);
    }
    return false;
}

/// Zero bytes count: a power cut may leave them in a record that was never committed.
bool IsBlank(std::string_view bytes) {
    return std::ranges::all_of(bytes, [](char c) { return c == ' ' || c == '\0'; });
}

std::optional<Decimal> Rounded(const Decimal& number, int decimals) {
    try {
        return number.Rounded(decimals);
    } catch (const std::overflow_error&) {
        return {};
    }
}

std::optional<Value> ReadNumber(std::string_view bytes, int decimals) {
    const auto number = Decimal::Parse(bytes);
    if (number && number->Decimals() == decimals)
        return *number;
    if (number)
        return Rounded(*number, decimals);
    if (IsBlank(bytes))
        return Decimal::FromUnits(0, decimals);
    return {};
}

std::optional<Value> ReadDate(std::string_view bytes) {
    int digits = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return IsBlank(bytes) ? std::optional<Value>(Date()) : std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    return Date(digits / 10000, digits / 100 % 100, digits % 100);
}

Result<QByteArray> EncodeNumber(const Field& field, const Decimal& number) {
    const auto rounded = Rounded(number, field.decimals);
    const QByteArray digits = rounded ? rounded->ToString().toLatin1() : QByteArray();
    if (!rounded || digits.size() > field.length)
        return Refusal(field, "the number " + number.ToString() + " is too wide");
    return digits.rightJustified(field.length);
}

Result<QByteArray> Encode(const Field& field, const Value& value) {
    const bool numeric = field.type == FieldType::Number || field.type == FieldType::Memo;
    if (numeric && value.IsNumber())
        return EncodeNumber(field, value.AsNumber());
    if (field.type == FieldType::Date && value.IsDate())
        return value.AsDate().ToSortable().toLatin1();
    if (field.type == FieldType::Logic && value.IsLogic())
        return QByteArray(value.AsLogic() ? "T" : "F");
    return EncodeText(field, value);
}

} // namespace

Value::Type ValueType(FieldType type) {
    switch (type) {
        case FieldType::Number: return Value::Type::Number;
        case FieldType::Date: return Value::Type::Date;
        case FieldType::Logic: return Value::Type::Logic;
        default: return Value::Type::Text;
    }
}

Result<QByteArray> EncodeText(const Field& field, const Value& value) {
    if (!value.IsText() || ValueType(field.type) != Value::Type::Text)
        return Refusal(field, "the value is of another type");
    const QString text = value.AsText();
    auto bytes = cp850::Encode(field.type == FieldType::Memo ? text : QStringView(text).left(field.length));
    if (!bytes)
        return Refusal(field, "the text has a character that the table cannot hold");
    return std::move(*bytes);
}

Result<RecordLayout> RecordLayout::Of(Structure fields) {
    if (fields.empty() || fields.size() > kMaxFields)
        return Failure{Failure::Invalid, QString("A table has 1 to %1 fields").arg(kMaxFields)};
    RecordLayout layout;
    for (Field& field : fields) {
        if (!IsValidName(field.name) || layout.Find(field.name))
            return Refusal(field, "the name is not allowed or is used twice");
        if (field.type == FieldType::Memo)
            field.length = kMemoLength;
        if (!IsValidSize(field))
            return Refusal(field, "type, length and decimals do not go together");
        if (layout.length_ + field.length > kMaxRecordLength)
            return Refusal(field, "the record becomes too long");
        field.name = field.name.toUpper();
        layout.offsets_.push_back(layout.length_);
        layout.length_ += field.length;
        layout.fields_.push_back(std::move(field));
    }
    return layout;
}

std::optional<int> RecordLayout::Find(QStringView name) const {
    if (const qsizetype found = FindName(fields_, name, &Field::name); found >= 0)
        return int(found);
    return {};
}

bool RecordLayout::HasMemo() const {
    return std::ranges::count(fields_, FieldType::Memo, &Field::type) > 0;
}

void RecordLayout::SetBytes(std::string& record, int field, std::string_view bytes) const {
    char* const start = record.data() + offsets_[field];
    const size_t length = fields_[field].length;
    std::fill(start + bytes.copy(start, length), start + length, ' ');
}

std::optional<Value> RecordLayout::Read(std::string_view record, int field) const {
    const std::string_view bytes = Bytes(record, field);
    switch (fields_[field].type) {
        case FieldType::Character: return cp850::Decode(bytes);
        case FieldType::Date: return ReadDate(bytes);
        case FieldType::Logic: return Value(bytes.find_first_of("TtYy") == 0);
        default: return ReadNumber(bytes, fields_[field].decimals);
    }
}

Status RecordLayout::Write(std::string& record, int field, const Value& value) const {
    const auto bytes = Encode(fields_[field], value);
    VU_TRY(bytes);
    SetBytes(record, field, {bytes->data(), static_cast<size_t>(bytes->size())});
    return {};
}

} // namespace table
