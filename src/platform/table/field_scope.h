#pragma once

#include "platform/runtime/expression.h"
#include "platform/table/record_layout.h"

namespace table {

/// Lets an expression name the fields of a table, plainly or behind its alias. A field whose bytes are
/// no value reads as blank, so that one bad record cannot keep a table from being indexed.
class FieldScope : public Expression::Scope {
public:
    /// Reads a field, counted from 0, of the record of the moment.
    using Reader = std::function<std::optional<Value>(int field)>;
    enum class Memos { Hidden, Readable };

    FieldScope(const RecordLayout& layout, Reader read, Memos memos, QString alias = {})
        : layout_(layout), read_(std::move(read)), memos_(memos), alias_(std::move(alias)) {}

    std::optional<Expression::Variable> FindVariable(const QString& name) const override;
    std::optional<Expression::Variable> FindField(int position) const override;

private:
    const RecordLayout& layout_;
    Reader read_;
    Memos memos_;
    QString alias_;
};

} // namespace table
