#include "ui/browse/column_operations.h"

#include "foundation/numbers.h"
#include "ui/lists/list_view.h"

QString ColumnTitle(const ListViewColumn& column) {
    if (!column.Caption.trimmed().isEmpty()) {
        return column.Caption;
    }
    if (column.NameSym == "GENDER") {
        return Tr("Jenis Kelamin", "Gender");
    }
    return column.NameSym == kRecNoKey ? "No. Record" : QString();
}

ListItems LVColumnList(const ListView& list) {
    ListItems items;
    for (const ListViewColumn& column : list.Columns()) {
        if (const QString title = ColumnTitle(column); !title.isEmpty()) {
            items.push_back({title, column.NameSym});
        }
    }
    return items;
}

void OfferColumns(ComboBox& combo, const ListView& list) {
    combo.FillUsing(LVColumnList(list));
    combo.CurrentItemNo(1);
}

CBColumnToDo::CBColumnToDo(QWidget* parent) : ComboBox(parent) {
    using enum ColumnOperation;
    FillUsing({{"Count :", int(Count)},
               {"Count All :", int(CountAll)},
               {"Summarize :", int(Summarize)},
               {"Average :", int(Average)},
               {"Maximum :", int(Maximum)},
               {"Minimum :", int(Minimum)}});
    Value(int(Summarize));
}

void ColumnTally::Add(const Value& cell) {
    const Decimal number = cell.IsNumber() ? cell.AsNumber() : cell.IsText() ? VOVal(cell.AsText()) : 0;
    const bool first = ++rows_ == 1;
    not_empty_ += !cell.IsEmpty();
    sum_ += number;
    greatest_ = first ? number : std::max(greatest_, number);
    smallest_ = first ? number : std::min(smallest_, number);
}

Decimal ColumnTally::ResultValue(ColumnOperation operation) const {
    switch (operation) {
        case ColumnOperation::Count: return not_empty_;
        case ColumnOperation::CountAll: return rows_;
        case ColumnOperation::Summarize: return sum_;
        case ColumnOperation::Average: return Average();
        case ColumnOperation::Maximum: return greatest_;
        case ColumnOperation::Minimum: return smallest_;
    }
    return 0;
}

/// With the decimals of the cells, and more only where it needs them.
Decimal ColumnTally::Average() const {
    const Decimal average = VODivide(sum_, rows_, std::max(kQuotientDecimals, sum_.Decimals())).Trimmed();
    return average.Rounded(std::max(average.Decimals(), sum_.Decimals()));
}
