#pragma once

#include "platform/report/layout.h"
#include "platform/table/work_area.h"

namespace report {

/// A layout's own read-only view of one table, which walks a range of its tag. The program's work areas
/// are never touched. Whatever goes wrong throws a Fault with the table's line.
class Cursor {
public:
    Cursor(const Table& table, const QString& layout_folder);

    /// Nil without a tag.
    Value::Type KeyType() const { return key_type_; }
    /// 0 when there is no such field.
    int FieldPos(const QString& name) const { return area_->FieldPos(name); }
    Value::Type FieldType(int position) const { return Get(position).Kind(); }
    /// Blank outside the range.
    Value Get(int position) const;

    /// Goes to the first record whose key lies between the two, and tells whether there is one. Nil
    /// leaves that end open; a text stands for every key that begins with it.
    bool First(const Value& lowest, const Value& highest);
    bool Next();
    /// Leaves the range.
    void Clear();

private:
    void UseTag();
    bool StayInRange();
    template <class Outcome>
    void Check(const Outcome& outcome) const;

    const Table& table_;
    std::unique_ptr<table::WorkArea> area_;
    Value::Type key_type_ = Value::Type::Nil;
    bool descending_ = false;
    Value last_; ///< where the range ends, in the order of the tag
};

} // namespace report
