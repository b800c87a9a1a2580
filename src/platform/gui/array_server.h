#pragma once

#include "platform/gui/grid_server.h"

namespace gui {

/// Records in memory, worked like a table. The position after the last is the end of file, which reads
/// blank and ignores writes. An unknown field or a value of another type is a fault of the program and
/// throws.
class ArrayServer : public GridServer {
public:
    explicit ArrayServer(std::vector<ServerField> fields) : GridServer(std::move(fields)) {}

    /// Adds a record and makes it current. Its first fields take the values; the rest are blank.
    void Append(const std::vector<Value>& values = {});
    /// Removes the current record. The next one becomes current, or else the last.
    void Delete();
    void Zap();
    /// Exchanges the current record with that one, if it exists, and stays on it.
    void SwapWith(int record);

    /// A text comes padded to its field's length.
    Value FieldGet(const QString& field) const { return Cell(position_, FieldPos(field)); }
    /// A text is cut to the field's length and a number rounded to its decimals. A wide number stays whole.
    void FieldPut(const QString& field, const Value& value) { PutCell(FieldPos(field), value); }
    /// Any record, without moving to it.
    ServerRow Row(int record) const { return {*this, record}; }

    int RecNo() const { return position_; }
    int LastRec() const { return RowCount(); }
    bool Eof() const { return position_ > LastRec(); }
    /// Any number outside the records is the end of file.
    void GoTo(int record);
    void GoTop() { GoTo(1); }
    void GoBottom() { GoTo(LastRec()); }
    /// Stops at the first record and at the end of file.
    void Skip(int count = 1);

    int RowCount() const override { return static_cast<int>(records_.size()); }
    Value Cell(int row, int field) const override;
    int CurrentRow() const override { return Eof() ? 0 : position_; }
    void SelectRow(int row) override { GoTo(row); }
    bool PutCell(int field, const Value& value) override;
    /// Moves the records themselves, equal ones in their order. The current record stays current.
    bool SortBy(int field, bool descending) override;

private:
    std::vector<std::vector<Value>> records_;
    int position_ = 1;
};

} // namespace gui
