#pragma once

#include "platform/report/cursor.h"

namespace report {

/// The fields that a layout names, of one record and the records linked to it.
using Row = std::vector<Value>;
using Rows = std::span<const Row* const>;

/// The data side of a report: it opens the tables, gives the layout's names their meaning and reads the
/// rows. Whatever goes wrong throws a Fault.
class Query {
public:
    /// A subreport sees the names of its `parent` too, as they stand for the parent's rows in focus.
    Query(const Report& report, const QString& layout_folder, Query* parent);
    Query(const Query&) = delete;

    /// Only the fields that compiled formulas name are read, so compile everything before reading.
    /// A type of Nil accepts any.
    Expression Compile(const Formula& formula, Value::Type type = Value::Type::Nil);
    /// Nothing for an empty formula.
    std::optional<Expression> CompileIfAny(const Formula& formula, Value::Type type);

    /// The selected rows in their order, valid until the next Read. `tick` is called for each record.
    std::vector<const Row*> Read(const std::function<void()>& tick);

    /// From now on a field is that of the first of these rows, and a sum covers them all. Without rows,
    /// the main table reads blank and the tables linked to it read what they would for a blank record.
    void Focus(Rows rows);

private:
    class Names;

    struct Source {
        Cursor cursor;
        std::optional<Expression> from, to;
        std::map<int, size_t> columns; ///< from a field's position to its place in a Row
    };

    std::optional<Expression::Variable> Find(const QString& name);
    std::optional<Expression::Variable> FindParameter(const QString& name) const;
    std::optional<Expression::Variable> FindFormula(const QString& name);
    std::optional<Expression::Variable> FindField(const QString& name);
    std::optional<Expression::Variable> FindBuiltIn(const QString& name);
    Expression CompileNamed(const NamedFormula& named, Value::Type type);
    Decimal Sum(const Expression& term);

    bool Seek(Source& source);
    void Load(const Source& source);
    void Join(size_t table, const std::function<void()>& tick);
    void Select();
    void Sort(std::vector<const Row*>& rows);

    const Report& report_;
    Query* parent_;
    std::vector<Source> sources_;
    std::optional<Expression> selection_;
    std::vector<Expression> sort_keys_;
    QStringList compiling_; ///< the named formulas under way, to catch one that names itself

    Row record_; ///< where the cursors stand
    std::vector<Row> rows_;
    const Row* current_ = &record_;
    Rows focus_;
};

} // namespace report
