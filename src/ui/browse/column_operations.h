#pragma once

// What the list tools share: the choice of a column, and the operations over its values.

#include "ui/controls/combo_box.h"

class ListView;
class ListViewColumn;

/// Empty for a column that has no caption, unless it is the gender or the record number.
QString ColumnTitle(const ListViewColumn& column);
/// The titles and names of the columns that have a title.
ListItems LVColumnList(const ListView& list);
/// Fills the combo box with those, and chooses the first.
void OfferColumns(ComboBox& combo, const ListView& list);

enum class ColumnOperation { Count = 1, CountAll, Summarize, Average, Maximum, Minimum };

/// Offers the operations, and starts on the sum.
class CBColumnToDo : public ComboBox {
public:
    explicit CBColumnToDo(QWidget* parent);

    ColumnOperation Operation() const { return ColumnOperation(Value().AsInt()); }
};

/// Gathers cells for any of the operations. A text counts as the number it shows; a date or logic value as 0.
class ColumnTally {
public:
    void Add(const Value& cell);

    int Rows() const { return rows_; }
    /// Exact, but for an average that does not come out within four decimals or those of the cells.
    Decimal ResultValue(ColumnOperation operation) const;

private:
    Decimal Average() const;

    int rows_ = 0, not_empty_ = 0;
    Decimal sum_, greatest_, smallest_;
};
