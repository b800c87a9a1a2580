#include "platform/runtime/value.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/picture.h"

namespace {

template <class T>
T Read(const auto& held, Value::Type wanted) {
    if (const T* value = std::get_if<T>(&held))
        return *value;
    const auto actual = static_cast<Value::Type>(held.index());
    if (actual == Value::Type::Nil)
        return T{};
    throw std::invalid_argument(std::string("Data type error: ") + Value::TypeName(actual) + " read as " +
                                Value::TypeName(wanted));
}

} // namespace

Value Value::Blank(Type type) {
    switch (type) {
        case Type::Number: return Decimal();
        case Type::Text: return QString();
        case Type::Date: return Date();
        case Type::Logic: return false;
        case Type::Nil: break;
    }
    return {};
}

const char* Value::TypeName(Type type) {
    constexpr const char* kNames[] = {"nil", "number", "text", "date", "logic"};
    return kNames[static_cast<int>(type)];
}

bool Value::IsEmpty() const {
    if (const QString* text = std::get_if<QString>(&held_))
        return std::ranges::all_of(
            *text, [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
    return *this == Blank(Kind());
}

Decimal Value::AsNumber() const {
    return Read<Decimal>(held_, Type::Number);
}

QString Value::AsText() const {
    return Read<QString>(held_, Type::Text);
}

Date Value::AsDate() const {
    return Read<Date>(held_, Type::Date);
}

bool Value::AsLogic() const {
    return Read<bool>(held_, Type::Logic);
}

QString Value::ToText() const {
    switch (Kind()) {
        case Type::Number: return NTrim(AsNumber());
        case Type::Text: return AsText();
        case Type::Date: return AsDate().ToText();
        case Type::Logic: return AsLogic() ? ".T." : ".F.";
        case Type::Nil: break;
    }
    return {};
}

std::weak_ordering operator<=>(const Value& a, const Value& b) {
    if (a.Kind() != b.Kind())
        return a.Kind() <=> b.Kind();
    switch (a.Kind()) {
        case Value::Type::Number: return a.AsNumber() <=> b.AsNumber();
        case Value::Type::Text: return std::get<QString>(a.held_).compare(std::get<QString>(b.held_)) <=> 0;
        case Value::Type::Date: return a.AsDate() <=> b.AsDate();
        case Value::Type::Logic: return a.AsLogic() <=> b.AsLogic();
        case Value::Type::Nil: break;
    }
    return std::weak_ordering::equivalent;
}
