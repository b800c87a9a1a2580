#pragma once

#include <QAbstractTableModel>

#include "ui/lists/list_column.h"

class ImageList;

/// The columns and rows of a ListView, and how they look. Everything here counts from 0.
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(ListView& list);

    // These keep every row's cells in line with the columns.
    void InsertColumn(int position, const ListViewColumn& column);
    void RemoveColumn(int position);

    void InsertRow(int position, ListRow row);
    void RemoveRow(int position);
    void Clear();
    /// Empties the list, giving its rows back.
    std::vector<ListRow> TakeRows();
    /// Has it painted again.
    void RowChanged(int position);
    void HeaderChanged(int position) { emit headerDataChanged(Qt::Horizontal, position, position); }

    bool IsSelectable(int position) const { return !rows[position].disabled || select_disabled; }
    bool HasImageOnRight(int position) const { return columns[position].header_image_right_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::vector<ListViewColumn> columns;
    std::vector<ListRow> rows;
    const ImageList* images = nullptr;
    const ImageList* header_images;
    bool check_boxes = false, select_disabled = false;

private:
    /// Whether the column is the first that shows, which carries the pictures and the check boxes.
    bool Leads(int column) const;

    ListView& list_;
};
