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
    int depth = 1;
};

namespace {

using Node = Expression::Node;
using Nodes = std::vector<Node>;
using Token = ExpressionToken;
using Type = Value::Type;

/// Compiling and evaluating recurse, and the text may come from a damaged file.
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

bool Accepts(const std::vector<Type>& parameters, const Nodes& arguments) {
    return std::ranges::equal(parameters, arguments, [](Type parameter, const Node& argument) {
        return parameter == Type::Nil || parameter == argument.type;
    });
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

/// .AND. and .OR.: the right side is evaluated only when the left one is not `decisive`.
std::optional<Node> ShortCircuit(bool decisive, Nodes sides) {
    if (!Accepts({Type::Logic, Type::Logic}, sides))
        return {};
    return Node{Type::Logic, [decisive, sides = std::move(sides)] {
                    return sides[0].evaluate().AsLogic() == decisive ? Value(decisive) : sides[1].evaluate();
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

    /// An operand and the operators after it that bind more tightly than `floor`.
    Node Parse(Precedence floor) {
        if (++nesting_ > kMaxDepth)
            Fail(Next(), "Nested too deeply");
        Node left = ParseOperand();
        while (InfixPrecedence(Next()) > floor) {
            const Token& symbol = tokens_[position_++];
            Nodes sides;
            sides.push_back(std::move(left));
            sides.push_back(Parse(InfixPrecedence(symbol)));
            left = Apply(symbol, std::move(sides));
        }
        --nesting_;
        return left;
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
        int depth = 1;
        QStringList types;
        for (const Node& argument : arguments) {
            depth = std::max(depth, argument.depth + 1);
            types << Value::TypeName(argument.type);
        }
        if (depth > kMaxDepth)
            Fail(name, "Nested too deeply");
        try {
            if (std::optional<Node> node = Resolve(name, std::move(arguments))) {
                node->depth = depth;
                return *std::move(node);
            }
        } catch (const std::overflow_error& overflow) {
            Fail(name, overflow.what());
        }
        Fail(name, name.text + " cannot take (" + types.join(", ") + ")");
    }

    /// Nothing when the arguments do not suit the operator or function.
    std::optional<Node> Resolve(const Token& name, Nodes arguments) const {
        if (name.text == ".AND." || name.text == ".OR.")
            return ShortCircuit(name.text == ".OR.", std::move(arguments));
        if (name.text == "IIF" || name.text == "IF")
            return Choice(std::move(arguments));
        if (InfixPrecedence(name) == kComparison && arguments[0].type != arguments[1].type)
            return {};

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
            return constant && !own ? Constant(call.evaluate()) : std::move(call);
        }
        return {};
    }

    QStringView text_;
    const std::vector<Token> tokens_;
    const Expression::Scope& scope_;
    size_t position_ = 0;
    int nesting_ = 0;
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
