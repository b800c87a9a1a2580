#include "ui/lists/list_model.h"

#include "ui/framework/images.h"
#include "ui/lists/list_view.h"

namespace {

QVariant FirstSet(const QColor& of_row, const QColor& of_column) {
    const QColor& color = of_row.isValid() ? of_row : of_column;
    return color.isValid() ? QVariant(color) : QVariant();
}

QVariant Picture(const ImageList* images, int number) {
    return images && number > 0 ? QVariant(images->Image(number)) : QVariant();
}

QVariant TextAlignment(const ListViewColumn& column) {
    return (column.Alignment | Qt::AlignVCenter | Qt::AlignAbsolute).toInt();
}

} // namespace

ListModel::ListModel(ListView& list)
    : QAbstractTableModel(&list), header_images(&LVHeaderImageList()), list_(list) {}

void ListModel::InsertColumn(int position, const ListViewColumn& column) {
    beginInsertColumns({}, position, position);
    columns.insert(columns.begin() + position, column)->owner_ = &list_;
    for (ListRow& row : rows) {
        row.cells.emplace(row.cells.begin() + position);
    }
    endInsertColumns();
}

void ListModel::RemoveColumn(int position) {
    beginRemoveColumns({}, position, position);
    columns.erase(columns.begin() + position);
    for (ListRow& row : rows) {
        row.cells.erase(row.cells.begin() + position);
    }
    endRemoveColumns();
}

void ListModel::InsertRow(int position, ListRow row) {
    beginInsertRows({}, position, position);
    rows.insert(rows.begin() + position, std::move(row));
    endInsertRows();
}

void ListModel::RemoveRow(int position) {
    beginRemoveRows({}, position, position);
    rows.erase(rows.begin() + position);
    endRemoveRows();
}

void ListModel::Clear() {
    if (rows.empty()) {
        return;
    }
    // Not a reset of the model, which would also cost the user the order of the columns.
    beginRemoveRows({}, 0, rowCount() - 1);
    rows.clear();
    endRemoveRows();
}

std::vector<ListRow> ListModel::TakeRows() {
    if (rows.empty()) {
        return {};
    }
    beginRemoveRows({}, 0, rowCount() - 1);
    std::vector<ListRow> taken = std::exchange(rows, {});
    endRemoveRows();
    return taken;
}

void ListModel::RowChanged(int position) {
    if (!columns.empty()) {
        emit dataChanged(index(position, 0), index(position, columnCount() - 1));
    }
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns.size());
}

bool ListModel::Leads(int column) const {
    for (int before = 0; before < column; ++before) {
        if (!list_.isColumnHidden(before)) {
            return false;
        }
    }
    return true;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    const Qt::ItemFlags usable = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return (IsSelectable(index.row()) ? usable : Qt::NoItemFlags) | Qt::ItemNeverHasChildren;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    const ListRow& row = rows[index.row()];
    const ListViewColumn& column = columns[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            // A row is one line high.
            return row.texts.value(column.NameSym, CellText(row.cells[index.column()])).replace(u'\n', u' ');
        case Qt::TextAlignmentRole: return TextAlignment(column);
        case Qt::ForegroundRole: return FirstSet(row.look.text, column.Look.text);
        case Qt::BackgroundRole: return FirstSet(row.look.background, column.Look.background);
        case Qt::FontRole: {
            const std::optional<QFont>& font = row.look.font ? row.look.font : column.Look.font;
            return font ? QVariant(*font) : QVariant();
        }
        case Qt::DecorationRole: return Leads(index.column()) ? Picture(images, row.image) : QVariant();
        case Qt::CheckStateRole:
            if (check_boxes && Leads(index.column())) {
                return row.state_image == kChecked ? Qt::Checked : Qt::Unchecked;
            }
            return {};
        default: return {};
    }
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole) {
        return false;
    }
    list_.ItemStateChanged(index.row() + 1, value.toInt() == Qt::Checked ? kChecked : kUnchecked);
    return true;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    const ListViewColumn& column = columns[section];
    switch (role) {
        case Qt::DisplayRole: return column.Caption;
        case Qt::TextAlignmentRole: return TextAlignment(column);
        case Qt::DecorationRole: return Picture(header_images, column.header_image_);
        default: return {};
    }
}
