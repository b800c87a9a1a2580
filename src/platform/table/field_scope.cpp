#include "platform/table/field_scope.h"

namespace table {

std::optional<Expression::Variable> FieldScope::FindVariable(const QString& name) const {
    QStringView fieldName = name;
    for (const QString& prefix : {alias_ + "->", alias_ + "."}) {
        if (name.startsWith(prefix))
            fieldName = QStringView(name).mid(prefix.size());
    }
    const auto field = layout_.Find(fieldName);
    return field ? FindField(*field + 1) : std::nullopt;
}

std::optional<Expression::Variable> FieldScope::FindField(int position) const {
    if (position < 1 || position > std::ssize(layout_.Fields()))
        return {};
    const int field = position - 1;
    const FieldType fieldType = layout_.Fields()[field].type;
    if (fieldType == FieldType::Memo && memos_ == Memos::Hidden)
        return {};
    const Value::Type type = ValueType(fieldType);
    return Expression::Variable{type, [read = read_, field, type] {
                                    auto value = read(field);
                                    return value ? std::move(*value) : Value::Blank(type);
                                }};
}

} // namespace table
