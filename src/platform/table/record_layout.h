#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/result.h"
#include "platform/runtime/value.h"
#include "platform/table/structure.h"

namespace table {

/// Where the fields lie in a record, and how their values are written there. Fields count from 0 here.
class RecordLayout {
public:
    static constexpr char kDeletedFlag = '*';
    static constexpr char kLiveFlag = ' ';

    /// Invalid, naming the field, when a table cannot have that structure. A memo field gets the length
    /// of a block number, whatever it asks for.
    static Result<RecordLayout> Of(Structure fields);

    const Structure& Fields() const { return fields_; }
    std::optional<int> Find(QStringView name) const;
    bool HasMemo() const;
    /// The delete flag counts.
    int Length() const { return length_; }
    int Offset(int field) const { return offsets_[field]; }
    std::string Blank() const { return std::string(length_, ' '); }

    std::string_view Bytes(std::string_view record, int field) const {
        return record.substr(offsets_[field], fields_[field].length);
    }
    /// Cuts the bytes to the field, or fills it up with blanks.
    void SetBytes(std::string& record, int field, std::string_view bytes) const;

    /// Nothing when the bytes are no value of the field's type. A memo field gives its block number.
    std::optional<Value> Read(std::string_view record, int field) const;
    /// For a memo field, `value` is the block number. A failure leaves the record as it was.
    Status Write(std::string& record, int field, const Value& value) const;

private:
    Structure fields_;
    std::vector<int> offsets_;
    int length_ = 1;
};

Value::Type ValueType(FieldType type);
/// The bytes of a text for `field`; Invalid for another type or a character outside the code page.
Result<QByteArray> EncodeText(const Field& field, const Value& value);

} // namespace table
