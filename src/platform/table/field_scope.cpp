#include "platform/table/field_scope.h"

namespace table {

std::optional<Expression::Variable> FieldScope::FindVariable(const QString& name) const {
    QStringView field_name = name;
    for (const QString& prefix : {alias_ + "->", alias_ + "."}) {
        if (name.startsWith(prefix))
            field_name = QStringView(name).mid(prefix.size());
    }
    const auto field = layout_.Find(field_name);
    return field ? FindField(*field + 1) : std::nullopt;
}

std::optional<Expression::Variable> FieldScope::FindField(int position) const {
    if (position < 1 || position > std::ssize(layout_.Fields()))
        return {};
    const int field = position - 1;
    const FieldType field_type = layout_.Fields()[field].type;
    if (field_type == FieldType::Memo && memos_ == Memos::Hidden)
        return {};
    const Value::Type type = ValueType(field_type);
    return Expression::Variable{type, [read = read_, field, type] {
                                    auto value = read(field);
                                    return value ? std::move(*value) : Value::Blank(type);
                                }};
}

} // namespace table
