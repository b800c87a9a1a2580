#include "platform/gui/grid_model.h"

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace gui {

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool is_caption = orientation == Qt::Horizontal && role == Qt::DisplayRole;
    return is_caption && section >= 0 && section < columnCount() ? Column(section).caption : QVariant();
}

void GridModel::SetRowCount(int rows) {
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

void GridModel::RemoveColumns() {
    if (!entries_.empty()) {
        beginRemoveColumns({}, 0, columnCount() - 1);
        entries_.clear();
        endRemoveColumns();
    }
}

DataColumn& GridModel::AddColumn(DataColumn column) {
    beginInsertColumns({}, columnCount(), columnCount());
    entries_.push_back(std::make_unique<Entry>(Entry{std::move(column)}));
    endInsertColumns();
    return entries_.back()->column;
}

int GridModel::SectionOf(const DataColumn& column) const {
    const auto found = std::ranges::find(entries_, &column, [](const auto& entry) { return &entry->column; });
    return static_cast<int>(found - entries_.begin());
}

Value CellValue(const ServerRow& row, const DataColumn& column) {
    return column.computed ? column.computed(row) : row[column.name];
}

QString FormatCell(const Value& value, const DataColumn& column) {
    if (value.IsDate() && value.IsEmpty()) {
        return {};
    }
    if (!column.picture.isEmpty()) {
        return AllTrim(Transform(value, column.picture));
    }
    if (!value.IsNumber()) {
        return RTrim(value.ToText());
    }
    // Room for any number that a Decimal holds.
    static const QString kWholePart = "999" + QString(",999").repeated(12);
    const int decimals = value.AsNumber().Decimals();
    return AllTrim(Transform(value, decimals > 0 ? kWholePart + '.' + QString(decimals, u'9') : kWholePart));
}

} // namespace gui
