#pragma once

#include <QString>
#include <variant>

#include "platform/runtime/date.h"
#include "platform/runtime/decimal.h"

/// What a field, a list cell, an entry field or a report parameter holds.
class Value {
public:
    enum class Type { Nil, Number, Text, Date, Logic };

    Value() = default;
    Value(Decimal number) : held_(number) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T whole) : held_(Decimal(whole)) {}
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString::fromUtf8(text)) {}
    Value(Date date) : held_(date) {}
    Value(std::same_as<bool> auto logic) : held_(logic) {}

    /// 0, "", the empty date, false or nil.
    static Value Blank(Type type);
    /// "number", "text" and so on, for error texts.
    static const char* TypeName(Type type);

    Type Kind() const { return static_cast<Type>(held_.index()); }
    bool IsNil() const { return Kind() == Type::Nil; }
    bool IsNumber() const { return Kind() == Type::Number; }
    bool IsText() const { return Kind() == Type::Text; }
    bool IsDate() const { return Kind() == Type::Date; }
    bool IsLogic() const { return Kind() == Type::Logic; }
    /// Nil, 0, nothing but white space, the empty date, or false.
    bool IsEmpty() const;

    /// Nil reads as the blank of the type asked for. Any other mismatch is a fault of the program and
    /// throws std::invalid_argument.
    Decimal AsNumber() const;
    int AsInt() const { return AsNumber().ToInt(); }
    QString AsText() const;
    Date AsDate() const;
    bool AsLogic() const;

    /// Any type as the user reads it: a number with the current decimal separator and no grouping,
    /// a date as DD/MM/YYYY, ".T." or ".F.", nil as "".
    QString ToText() const;

    /// Exact: trailing blanks count. Values of different types are ordered by type.
    friend bool operator==(const Value&, const Value&) = default;
    friend std::weak_ordering operator<=>(const Value& a, const Value& b);

private:
    std::variant<std::monostate, Decimal, QString, Date, bool> held_;
};
