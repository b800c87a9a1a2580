#include "ui/framework/table_server.h"

#include "data/child_records.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "platform/system/clock.h"

namespace {

/// What a reload reads at once: enough for the first screenful of any grid.
constexpr int kFirstRows = 100;
/// A reload gives up looking for the current record this far down, beyond the rows it had before.
constexpr int kSearchedRows = 1000;

Value::Type TypeOf(table::FieldType type) {
    switch (type) {
        case table::FieldType::Number: return Value::Type::Number;
        case table::FieldType::Date: return Value::Type::Date;
        case table::FieldType::Logic: return Value::Type::Logic;
        default: return Value::Type::Text;
    }
}

std::vector<gui::ServerField> FieldsOf(const Area& area) {
    std::vector<gui::ServerField> fields;
    for (const table::Field& field : area->Fields()) {
        const int length = field.type == table::FieldType::Memo ? 0 : field.length;
        fields.push_back({field.name, TypeOf(field.type), length, field.decimals});
    }
    return fields;
}

} // namespace

TableServer::TableServer(Area area) : GridServer(FieldsOf(area)), area_(std::move(area)) {
    Refresh();
}

void TableServer::Scope(const QString& key_beginning) {
    const QString previous = std::exchange(scope_, key_beginning);
    Reload(0);
    if (not_read_) { // the rows are still those of the scope before
        scope_ = previous;
    }
}

void TableServer::Refresh() {
    Reload(area_->Eof() ? 0 : area_->Record());
}

void TableServer::Reload(table::RecNo wanted) {
    const int limit = RowCount() + kSearchedRows;
    std::vector<Row> shown = std::exchange(rows_, {});
    const bool all_were_read = std::exchange(all_read_, false);
    auto found = rows_.end();
    do {
        const bool read = sort_field_ > 0 ? ReadAllSorted() : ReadUpTo(RowCount() + kFirstRows);
        if (!read) { // the rows stay as they were, not read again
            rows_ = std::move(shown);
            all_read_ = all_were_read;
            not_read_ = true;
            Notify();
            return;
        }
        found = std::ranges::find(rows_, wanted, &Row::record);
    } while (wanted > 0 && found == rows_.end() && !all_read_ && RowCount() < limit);
    not_read_ = false;
    SelectRow(found == rows_.end() ? 1 : static_cast<int>(found - rows_.begin()) + 1);
}

bool TableServer::SortBy(int field, bool descending) {
    if (field < 1) {
        return false;
    }
    sort_field_ = field;
    sort_descending_ = descending;
    Reload(current_row_ > 0 ? rows_[current_row_ - 1].record : 0);
    return true;
}

bool TableServer::ReadAllSorted() {
    if (!ReadUpTo(std::numeric_limits<int>::max())) {
        return false;
    }
    std::ranges::stable_sort(rows_, [this](const Row& a, const Row& b) {
        const Value &first = a.values[sort_field_ - 1], &second = b.values[sort_field_ - 1];
        return sort_descending_ ? second < first : first < second;
    });
    return true;
}

void TableServer::Reach(int row) {
    if (row > RowCount() && !all_read_ && area_.IsOpen()) {
        not_read_ = !ReadUpTo(row);
        Notify();
    }
}

bool TableServer::ReadUpTo(int row) {
    const PositionGuard position(area_);
    const QString if_not = kListStays.Text();
    Status moved;
    if (!rows_.empty()) {
        moved = GotoOrAsk(area_, rows_.back().record, if_not);
        if (moved) {
            moved = SkipOrAsk(area_, if_not);
        }
    } else if (scope_.isEmpty()) {
        moved = GoTopOrAsk(area_, if_not);
    } else if (const Result<bool> sought = SeekOrAsk(area_, scope_, if_not, /*soft=*/true); !sought) {
        moved = sought.Error();
    }
    for (; moved && InScope() && RowCount() < row; moved = SkipOrAsk(area_, if_not)) {
        rows_.push_back(ReadRow());
    }
    all_read_ = moved && !InScope();
    return bool(moved);
}

bool TableServer::InScope() const {
    if (area_->Eof() || scope_.isEmpty()) {
        return !area_->Eof();
    }
    const Result<Value> key = area_->KeyValue();
    return key && key->ToText().startsWith(scope_);
}

TableServer::Row TableServer::ReadRow() const {
    Row row{area_->Record(), {}};
    for (const gui::ServerField& field : Fields()) {
        row.values.push_back(VOFieldGet(area_, field.name));
    }
    return row;
}

Value TableServer::Cell(int row, int field) const {
    return row >= 1 && row <= RowCount() ? rows_[row - 1].values.at(field - 1)
                                         : Value::Blank(Field(field).type);
}

void TableServer::SelectRow(int row) {
    current_row_ = row >= 1 && row <= RowCount() ? row : 0;
    if (current_row_ > 0) {
        VOGoto(area_, rows_[current_row_ - 1].record);
    } else {
        VOSeekFailed(area_);
    }
    Notify();
}

bool TableServer::PutCell(int field, const Value& value) {
    if (current_row_ == 0 || !VOGoto(area_, rows_[current_row_ - 1].record)) {
        return false;
    }
    const RecordLock lock(area_);
    if (!lock) {
        return false;
    }
    if (const Status put = area_->Put(field, value); !put) {
        BoxError(nullptr, put.Error().text);
        return false;
    }
    StampChange(area_, sys::Today(), sys::Time());
    if (!VOCommitDB(area_)) {
        return false;
    }
    rows_[current_row_ - 1] = ReadRow();
    Notify();
    return true;
}
