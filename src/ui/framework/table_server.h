#pragma once

#include "data/area.h"
#include "platform/gui/grid_server.h"

/// Shows an open table in grids, in its controlling order, reading only as far as they scroll. The area
/// stands on the row that the user has moved to. After changing the table or its order, call Refresh.
class TableServer : public gui::GridServer {
public:
    explicit TableServer(Area area);

    /// Only the records whose key begins with this; all, for an empty text. The first becomes current.
    void Scope(const QString& key_beginning);
    /// Reads the rows again. The area's record stays current if it is among them, otherwise the first does.
    void Refresh();

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    Value Cell(int row, int field) const override;
    int CurrentRow() const override { return current_row_; }
    void SelectRow(int row) override;
    /// Locks, writes, stamps the change and commits. A refused lock or value is shown.
    bool PutCell(int field, const Value& value) override;
    /// Reads all rows, and keeps them in that order from then on. The table's own order stays.
    bool SortBy(int field, bool descending) override;
    void Reach(int row) override;
    /// Whether another computer's latch kept the last read out and the user would not wait, or a move
    /// failed: the rows are then those read before, and more are read as they are reached.
    bool NotRead() const { return not_read_; }

private:
    struct Row {
        table::RecNo record;
        std::vector<Value> values;
    };

    void Reload(table::RecNo wanted);
    /// False where the rows could not all be read: those read so far stay.
    bool ReadUpTo(int row);
    bool ReadAllSorted();
    bool InScope() const;
    Row ReadRow() const;

    Area area_;
    QString scope_;
    std::vector<Row> rows_;
    int current_row_ = 0;
    bool all_read_ = false;
    bool not_read_ = false;
    int sort_field_ = 0; ///< 0: the controlling order
    bool sort_descending_ = false;
};
