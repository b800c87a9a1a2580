#pragma once

#include <QAbstractTableModel>
#include <QItemDelegate>
#include <memory>

#include "platform/gui/grid_column.h"

// The inside of GridView.

namespace gui {

class GridView;

/// Tells Qt's view the number of rows, and the columns with their captions. The sections are the columns in
/// the order in which they were added; the order on screen is the header's.
class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Without a reset, which would lose the scroll position.
    void SetRowCount(int rows);
    void RemoveColumns();
    DataColumn& AddColumn(DataColumn column);
    DataColumn& Column(int section) const { return entries_.at(section)->column; }
    int SectionOf(const DataColumn& column) const;
    bool IsOpen(int section) const { return entries_.at(section)->open; }
    void Open(int section) { entries_.at(section)->open = true; }

private:
    struct Entry {
        DataColumn column;
        bool open = false;
    };

    std::vector<std::unique_ptr<Entry>> entries_;
    int rows_ = 0;
};

/// Paints the cells, straight from the server.
class GridDelegate : public QItemDelegate {
public:
    explicit GridDelegate(GridView& grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    GridView& grid_;
};

inline constexpr int kCellPadding = 4;

Value CellValue(const ServerRow& row, const DataColumn& column);
QString FormatCell(const Value& value, const DataColumn& column);

} // namespace gui
