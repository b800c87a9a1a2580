#include "platform/report/query.h"

#include "platform/report/content.h"
#include "platform/report/fault.h"
#include "platform/system/clock.h"

namespace report {
namespace {

using Type = Value::Type;
using Variable = Expression::Variable;

constexpr size_t kPassColumn = 0;

Variable Constant(const Value& value) {
    return {value.Kind(), [value] { return value; }};
}

QString NameOf(Type type) {
    static const QStringList kNames = {"nothing", "a number", "a text", "a date", "a logic"};
    return kNames[static_cast<int>(type)];
}

} // namespace

class Query::Names : public Expression::Scope {
public:
    explicit Names(Query& query) : query_(query) {}
    std::optional<Variable> FindVariable(const QString& name) const override { return query_.Find(name); }

private:
    Query& query_;
};

Query::Query(const Report& report, const QString& layout_folder, Query* parent)
    : report_(report), parent_(parent), record_{Value(1)} {
    // A table's keys are compiled before it joins the sources, so they can name only earlier tables.
    for (const Table& table : report.tables) {
        Cursor cursor(table, layout_folder);
        auto from = CompileIfAny(table.from, cursor.KeyType());
        auto to = CompileIfAny(table.to, cursor.KeyType());
        sources_.push_back({std::move(cursor), from, to});
    }
    selection_ = CompileIfAny(report.selection, Type::Logic);
    for (const Formula& key : report.sort)
        sort_keys_.push_back(Compile(key));
    for (const NamedFormula& formula : report.formulas)
        CompileNamed(formula, Type::Nil);
    for (const NamedFormula& sum : report.sums)
        CompileNamed(sum, Type::Number);
}

Expression Query::Compile(const Formula& formula, Type type) {
    const Result<Expression> expression = Expression::Compile(formula.text, Names(*this));
    if (!expression)
        throw Fault{formula.line, expression.Error().text};
    if (type != Type::Nil && expression->Type() != type) {
        throw Fault{
            formula.line,
            QString("\"%1\" is %2, not %3").arg(formula.text, NameOf(expression->Type()), NameOf(type))};
    }
    return *expression;
}

std::optional<Expression> Query::CompileIfAny(const Formula& formula, Type type) {
    return formula.text.trimmed().isEmpty() ? std::nullopt : std::optional(Compile(formula, type));
}

Expression Query::CompileNamed(const NamedFormula& named, Type type) {
    if (compiling_.contains(named.name))
        throw Fault{named.formula.line, '"' + named.name + "\" depends on itself"};
    compiling_.append(named.name);
    const Expression expression = Compile(named.formula, type);
    compiling_.removeLast();
    return expression;
}

// Names

std::optional<Variable> Query::Find(const QString& name) {
    if (auto parameter = FindParameter(name))
        return parameter;
    if (auto formula = FindFormula(name))
        return formula;
    if (auto field = FindField(name))
        return field;
    if (auto builtIn = FindBuiltIn(name))
        return builtIn;
    return parent_ ? parent_->Find(name) : std::nullopt;
}

std::optional<Variable> Query::FindParameter(const QString& name) const {
    for (const Parameter& parameter : report_.parameters) {
        if (parameter.name.toUpper() != name)
            continue;
        if (!parameter.current.IsNil())
            return Constant(parameter.current);
        return Constant(parameter.defaults.empty() ? Value::Blank(parameter.type)
                                                   : parameter.defaults.front());
    }
    return parent_ ? parent_->FindParameter(name) : std::nullopt;
}

std::optional<Variable> Query::FindFormula(const QString& name) {
    for (const NamedFormula& named : report_.formulas) {
        if (named.name.toUpper() == name) {
            const Expression formula = CompileNamed(named, Type::Nil);
            return Variable{formula.Type(), [formula] { return formula.Evaluate(); }};
        }
    }
    for (const NamedFormula& named : report_.sums) {
        if (named.name.toUpper() == name)
            return Variable{Type::Number,
                            [this, term = CompileNamed(named, Type::Number)] { return Sum(term); }};
    }
    return {};
}

std::optional<Variable> Query::FindField(const QString& name) {
    const QStringList parts = QString(name).replace("->", ".").split('.');
    for (size_t table = 0; table < sources_.size(); ++table) {
        Source& source = sources_[table];
        const int position = source.cursor.FieldPos(parts.last());
        if (position == 0 || (parts.size() > 1 && parts.first() != report_.tables[table].alias))
            continue;
        const Type type = source.cursor.FieldType(position);
        const auto [entry, is_new] = source.columns.try_emplace(position, record_.size());
        if (is_new)
            record_.push_back(Value::Blank(type));
        return Variable{type, [this, column = entry->second] { return (*current_)[column]; }};
    }
    return {};
}

std::optional<Variable> Query::FindBuiltIn(const QString& name) {
    if (name == "PASS")
        return Variable{Type::Number, [this] { return (*current_)[kPassColumn]; }};
    if (name == "COUNT")
        return Variable{Type::Number, [this] { return Value(focus_.size()); }};
    if (name == "PAGE")
        return Constant(QString(kPageMark));
    if (name == "PAGECOUNT")
        return Constant(QString(kPageCountMark));
    if (name == "TODAY")
        return Constant(sys::Today());
    if (name == "NOW")
        return Constant(sys::Time());
    return {};
}

Decimal Query::Sum(const Expression& term) {
    const Rows rows = focus_;
    Decimal sum;
    for (const Row* const& row : rows) {
        Focus({&row, 1});
        sum += term.Evaluate().AsNumber();
    }
    Focus(rows);
    return sum;
}

void Query::Focus(Rows rows) {
    focus_ = rows;
    current_ = rows.empty() ? &record_ : rows.front();
}

// Reading

std::vector<const Row*> Query::Read(const std::function<void()>& tick) {
    rows_.clear();
    Focus({});
    Join(0, tick);

    for (Source& source : sources_) {
        if (&source == &sources_.front())
            source.cursor.Clear();
        else
            Seek(source);
        Load(source);
    }

    std::vector<const Row*> rows;
    for (const Row& row : rows_)
        rows.push_back(&row);
    Sort(rows);
    return rows;
}

bool Query::Seek(Source& source) {
    return source.cursor.First(source.from ? source.from->Evaluate() : Value(),
                               source.to ? source.to->Evaluate() : Value());
}

void Query::Load(const Source& source) {
    for (const auto& [position, column] : source.columns)
        record_[column] = source.cursor.Get(position);
}

void Query::Join(size_t table, const std::function<void()>& tick) {
    if (table == sources_.size()) {
        tick();
        return Select();
    }
    // A linked table that has no record for the key reads blank, and the row stays.
    Source& source = sources_[table];
    const bool found = Seek(source);
    if (!found && table == 0)
        return;
    do {
        Load(source);
        Join(table + 1, tick);
    } while (found && report_.tables[table].many && source.cursor.Next());
}

void Query::Select() {
    for (int pass = 1; pass <= report_.repeat; ++pass) {
        record_[kPassColumn] = pass;
        if (!selection_ || selection_->Holds())
            rows_.push_back(record_);
    }
}

void Query::Sort(std::vector<const Row*>& rows) {
    if (sort_keys_.empty())
        return;
    std::multimap<std::vector<Value>, const Row*> sorted; // keeps equal keys in their order
    for (const Row* const& row : rows) {
        Focus({&row, 1});
        std::vector<Value> keys;
        for (const Expression& key : sort_keys_)
            keys.push_back(key.Evaluate());
        sorted.emplace(std::move(keys), row);
    }
    Focus({});
    std::ranges::transform(sorted, rows.begin(), [](const auto& entry) { return entry.second; });
}

} // namespace report
