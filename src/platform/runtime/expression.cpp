#include "platform/runtime/expression.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/runtime/expression/built_ins.h"
#include "platform/runtime/expression/tokens.h"

class Expression::Node {
public:
    Value::Type type;
    std::function<Value()> evaluate;
    bool constant = false;
    int depth = 0; ///< levels of nesting inside it: none for a value or a name
};

namespace {

using Node = Expression::Node;
using Nodes = std::vector<Node>;
using Token = ExpressionToken;
using Type = Value::Type;

/// Compiling and evaluating recurse, and the text may come from a damaged file. The whole expression is no
/// level: 100 brackets or calls inside one another are allowed. They take about 170 KiB of stack in a debug
/// build, on Linux and on Windows, and so fit a worker thread's 256 KiB.
constexpr int kMaxDepth = 100;

enum Precedence { kNone, kOr, kAnd, kNot, kComparison, kSum, kProduct, kSign };

Precedence InfixPrecedence(const Token& token) {
    static const QHash<QString, Precedence> kOperators = {
        {".OR.", kOr},       {".AND.", kAnd},    {"==", kComparison}, {"=", kComparison},
        {"<>", kComparison}, {"<", kComparison}, {"<=", kComparison}, {">", kComparison},
        {">=", kComparison}, {"$", kComparison}, {"+", kSum},         {"-", kSum},
        {"*", kProduct},     {"/", kProduct}};
    return token.kind == Token::Symbol ? kOperators.value(token.text, kNone) : kNone;
}

Node Constant(const Value& value) {
    return {value.Kind(), [value] { return value; }, true};
}

bool Takes(Type parameter, Type argument) {
    return parameter == Type::Nil || parameter == argument;
}

bool Accepts(const std::vector<Type>& parameters, const Nodes& arguments) {
    return std::ranges::equal(parameters, arguments, Takes, {}, &Node::type);
}

/// The usual counts of arguments stay off the heap: this runs for every record of a tag.
std::function<Value()> Bind(std::function<Value(std::span<const Value>)> call, Nodes arguments) {
    if (arguments.size() == 1)
        return [call, a = std::move(arguments)] { return call(std::array{a[0].evaluate()}); };
    if (arguments.size() == 2)
        return [call, a = std::move(arguments)] {
            return call(std::array{a[0].evaluate(), a[1].evaluate()});
        };
    return [call, arguments = std::move(arguments)] {
        std::vector<Value> values;
        values.reserve(arguments.size());
        for (const Node& argument : arguments)
            values.push_back(argument.evaluate());
        return call(values);
    };
}

/// An infix operator with its right side: what it makes of the value on its left.
struct Step {
    Type type;
    std::function<Value(Value)> apply;
};

/// Nothing when the sides do not suit the operator. .AND. and .OR. evaluate the right side only when the
/// left one is not decisive.
std::optional<Step> Infix(const Token& symbol, Type left, Node right) {
    if (symbol.text == ".AND." || symbol.text == ".OR.") {
        if (left != Type::Logic || right.type != Type::Logic)
            return {};
        const bool decisive = symbol.text == ".OR.";
        return Step{Type::Logic, [decisive, right = std::move(right)](Value so_far) {
                        return so_far.AsLogic() == decisive ? so_far : right.evaluate();
                    }};
    }
    if (InfixPrecedence(symbol) == kComparison && left != right.type)
        return {};
    for (const Expression::Function& form : BuiltInForms(symbol.text)) {
        if (!std::ranges::equal(form.parameters, std::array{left, right.type}, Takes))
            continue;
        return Step{form.result, [call = form.call, right = std::move(right)](Value so_far) {
                        return call(std::array{std::move(so_far), right.evaluate()});
                    }};
    }
    return {};
}

/// A run of infix operators, such as 1+2-3 or A .AND. B .AND. C, applies each in turn to the value so far:
/// its length costs a loop, not depth.
Node Run(Node first, std::vector<std::function<Value(Value)>> steps, Type type) {
    return {type, [first = std::move(first), steps = std::move(steps)] {
                Value value = first.evaluate();
                for (const auto& step : steps)
                    value = step(std::move(value));
                return value;
            }};
}

/// IIf: only the chosen branch is evaluated.
std::optional<Node> Choice(Nodes parts) {
    if (!Accepts({Type::Logic, Type::Nil, Type::Nil}, parts) || parts[1].type != parts[2].type)
        return {};
    const Type type = parts[1].type;
    return Node{
        type, [parts = std::move(parts)] { return parts[parts[0].evaluate().AsLogic() ? 1 : 2].evaluate(); }};
}

/// Precedence climbing. A fault is thrown as a Failure, which Compile hands back.
class Parser {
public:
    Parser(QStringView text, std::vector<Token> tokens, const Expression::Scope& scope)
        : text_(text), tokens_(std::move(tokens)), scope_(scope) {}

    Node ParseAll() {
        Node root = Parse(kNone);
        if (Next().kind != Token::End)
            Fail(Next(), "Unexpected " + Next().text);
        return root;
    }

private:
    const Token& Next() const { return tokens_[position_]; }

    [[noreturn]] void Fail(const Token& at, const QString& reason) const {
        throw ExpressionFailure(text_, at.column, reason);
    }

    bool Take(const QString& symbol) {
        const bool found = Next().kind == Token::Symbol && Next().text == symbol;
        position_ += found;
        return found;
    }

    void Expect(const QString& symbol) {
        if (!Take(symbol))
            Fail(Next(), "Missing " + symbol);
    }

    /// An operand and the operators after it that bind more tightly than `floor`, from left to right.
    Node Parse(Precedence floor) {
        if (nesting_++ > kMaxDepth)
            Fail(Next(), "Nested too deeply");
        Node first = ParseOperand();
        std::vector<std::function<Value(Value)>> steps;
        Type type = first.type;
        int deepest = first.depth;
        const Token* last = nullptr;
        while (InfixPrecedence(Next()) > floor) {
            const Token& symbol = tokens_[position_++];
            Node right = Parse(InfixPrecedence(symbol));
            deepest = std::max(deepest, right.depth);
            last = &symbol;
            const bool constant = steps.empty() && first.constant && right.constant;
            const QString types = QString(Value::TypeName(type)) + ", " + Value::TypeName(right.type);
            std::optional<Step> step = Infix(symbol, type, std::move(right));
            if (!step)
                Fail(symbol, symbol.text + " cannot take (" + types + ")");
            type = step->type;
            if (constant)
                first = Folded(symbol, [&] { return step->apply(first.evaluate()); });
            else
                steps.push_back(std::move(step->apply));
        }
        --nesting_;
        if (steps.empty())
            return first;
        Node run = Run(std::move(first), std::move(steps), type);
        run.depth = Deeper(*last, deepest);
        return run;
    }

    /// One level above `depth`, within the limit.
    int Deeper(const Token& at, int depth) const {
        if (depth + 1 > kMaxDepth)
            Fail(at, "Nested too deeply");
        return depth + 1;
    }

    /// A constant worked out now, so that it costs nothing at each evaluation.
    Node Folded(const Token& at, const std::function<Value()>& evaluate) const {
        try {
            return Constant(evaluate());
        } catch (const std::overflow_error& overflow) {
            Fail(at, overflow.what());
        }
    }

    Node ParseOperand() {
        const Token& token = Next();
        if (Take("!"))
            return Apply(token, {Parse(kNot)});
        if (Take("-"))
            return Apply(token, {Parse(kSign)});
        if (Take("(")) {
            Node inner = Parse(kNone);
            Expect(")");
            return inner;
        }
        if (token.kind != Token::Literal && token.kind != Token::Name)
            Fail(token, "Missing value");
        ++position_;
        if (token.kind == Token::Literal)
            return Constant(token.literal);
        if (Take("("))
            return Apply(token, ParseArguments());
        return Read(token, scope_.FindVariable(token.text), "Unknown name " + token.text);
    }

    Nodes ParseArguments() {
        Nodes arguments;
        if (Take(")"))
            return arguments;
        do
            arguments.push_back(Parse(kNone));
        while (Take(","));
        Expect(")");
        return arguments;
    }

    Node Read(const Token& at, std::optional<Expression::Variable> variable,
              const QString& if_missing) const {
        if (!variable)
            Fail(at, if_missing);
        return {variable->type, std::move(variable->read)};
    }

    Node Apply(const Token& name, Nodes arguments) const {
        int deepest = 0;
        QStringList types;
        for (const Node& argument : arguments) {
            deepest = std::max(deepest, argument.depth);
            types << Value::TypeName(argument.type);
        }
        const int depth = Deeper(name, deepest);
        if (std::optional<Node> node = Resolve(name, std::move(arguments))) {
            node->depth = depth;
            return *std::move(node);
        }
        Fail(name, name.text + " cannot take (" + types.join(", ") + ")");
    }

    /// Nothing when the arguments do not suit the operator or function.
    std::optional<Node> Resolve(const Token& name, Nodes arguments) const {
        if (name.text == "IIF" || name.text == "IF")
            return Choice(std::move(arguments));

        const bool constant = std::ranges::all_of(arguments, &Node::constant);
        if (name.text == "FIELDGET") {
            if (!constant || !Accepts({Type::Number}, arguments))
                return {};
            return Read(name, scope_.FindField(arguments[0].evaluate().AsInt()), "No such field");
        }

        const auto own = name.kind == Token::Name ? scope_.FindFunction(name.text) : std::nullopt;
        const auto forms = own ? std::vector{*own} : BuiltInForms(name.text);
        if (forms.empty())
            Fail(name, "Unknown function " + name.text);
        for (const Expression::Function& form : forms) {
            if (!Accepts(form.parameters, arguments))
                continue;
            Node call{form.result, Bind(form.call, std::move(arguments))};
            return constant && !own ? Folded(name, call.evaluate) : std::move(call);
        }
        return {};
    }

    QStringView text_;
    const std::vector<Token> tokens_;
    const Expression::Scope& scope_;
    size_t position_ = 0;
    int nesting_ = 0; ///< calls of Parse under way, the whole expression's included
};

} // namespace

Result<Expression> Expression::Compile(QStringView text, const Scope& scope) {
    Result<std::vector<Token>> tokens = SplitExpression(text);
    VU_TRY(tokens);
    try {
        return Expression(std::make_shared<const Node>(Parser(text, *std::move(tokens), scope).ParseAll()));
    } catch (const Failure& failure) {
        return failure;
    }
}

Value::Type Expression::Type() const {
    return root_->type;
}

Value Expression::Evaluate() const {
    return root_->evaluate();
}

bool Expression::Holds() const {
    return Evaluate().AsLogic();
}
