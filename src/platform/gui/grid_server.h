#pragma once

#include <QObject>
#include <vector>

#include "platform/runtime/value.h"

namespace gui {

struct ServerField {
    QString name;
    Value::Type type;
    int length;
    int decimals = 0;
};

/// The records that any number of grids show, and the one among them that is current in all of those.
/// Rows and field positions count from 1; fields are named without regard to case.
class GridServer : public QObject {
    Q_OBJECT

public:
    const std::vector<ServerField>& Fields() const { return fields_; }
    /// 0 when there is no such field.
    int FieldPos(const QString& name) const;
    /// Throws std::out_of_range when there is no such field.
    const ServerField& Field(int position) const { return fields_.at(position - 1); }
    int FieldLen(int position) const { return Field(position).length; }

    virtual int RowCount() const = 0;
    /// Blank for a row that does not exist. The position stays.
    virtual Value Cell(int row, int field) const = 0;
    /// 0 when there is none.
    virtual int CurrentRow() const = 0;
    virtual void SelectRow(int row) = 0;
    /// Writes what the user has entered into the current row; false when that is refused.
    virtual bool PutCell(int field, const Value& value) = 0;
    /// False when the rows cannot be ordered by that field.
    virtual bool SortBy(int /*field*/, bool /*descending*/) { return false; }
    /// For a server that reads on demand: makes RowCount at least this, if there are that many.
    virtual void Reach(int /*row*/) {}

    /// The calls nest. The grids catch up with the last ResetNotification.
    void SuspendNotification() { ++suspensions_; }
    void ResetNotification();

signals:
    /// Rows, values or the position.
    void Changed();

protected:
    explicit GridServer(std::vector<ServerField> fields) : fields_(std::move(fields)) {}
    void Notify();

private:
    std::vector<ServerField> fields_;
    int suspensions_ = 0;
    bool missed_change_ = false;
};

/// Suspends a server's notification while it lives.
class [[nodiscard]] SuspendedNotification {
public:
    explicit SuspendedNotification(GridServer& server) : server_(server) { server_.SuspendNotification(); }
    ~SuspendedNotification() { server_.ResetNotification(); }
    SuspendedNotification(const SuspendedNotification&) = delete;
    SuspendedNotification& operator=(const SuspendedNotification&) = delete;

private:
    GridServer& server_;
};

/// A row of a server, read in place: `row["HAPUS"].AsLogic()`.
struct ServerRow {
    const GridServer& server;
    int number;

    Value operator[](const QString& field) const { return server.Cell(number, server.FieldPos(field)); }
};

} // namespace gui
