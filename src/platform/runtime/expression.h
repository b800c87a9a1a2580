#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/runtime/result.h"
#include "platform/runtime/value.h"

/// An index key, a condition or a report formula, such as "Upper(Left(NOTE,50))+DToS(DAY)". Names and
/// types are settled once, by Compile; evaluating looks nothing up. Copies share the compiled form.
/// docs/expressions.md lists the operators and the built-in functions.
class Expression {
public:
    /// Something an expression can name. `read` gives its value at the moment of evaluation.
    struct Variable {
        Value::Type type;
        std::function<Value()> read;
    };

    /// A function beyond the built-in ones. A parameter of type Nil takes any type.
    struct Function {
        Value::Type result;
        std::vector<Value::Type> parameters;
        std::function<Value(std::span<const Value>)> call;
    };

    /// What the names mean. They arrive whole and in upper case: "ALIAS->FIELD", "TABLE.FIELD", or whatever
    /// stands between braces. A function of the scope hides the built-in one of its name.
    class Scope {
    public:
        virtual ~Scope() = default;
        virtual std::optional<Variable> FindVariable(const QString& name) const = 0;
        /// FieldGet(position), counted from 1.
        virtual std::optional<Variable> FindField(int /*position*/) const { return {}; }
        virtual std::optional<Function> FindFunction(const QString& /*name*/) const { return {}; }
    };

    /// Fails as Invalid, naming the column, on bad syntax, an unknown name or mismatched types. The
    /// scope need not outlive the call, but whatever its variables read must outlive the expression.
    static Result<Expression> Compile(QStringView text, const Scope& scope);

    Value::Type Type() const;
    /// Division by zero gives 0. Throws only what Decimal and the scope's own functions throw.
    Value Evaluate() const;
    /// Evaluate, for an expression of type Logic.
    bool Holds() const;

    class Node;

private:
    explicit Expression(std::shared_ptr<const Node> root) : root_(std::move(root)) {}

    std::shared_ptr<const Node> root_;
};
