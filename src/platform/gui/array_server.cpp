#include "platform/gui/array_server.h"

#include <numeric>

#include "platform/runtime/text.h"

namespace gui {
namespace {

/// The value as the field holds it. Nil gives the field's blank.
Value Fitted(const Value& value, const ServerField& field) {
    switch (field.type) {
        case Value::Type::Number: return value.AsNumber().Rounded(field.decimals);
        case Value::Type::Text: return PadR(value.AsText(), field.length);
        case Value::Type::Date: return value.AsDate();
        case Value::Type::Logic: return value.AsLogic();
        default: return value;
    }
}

} // namespace

void ArrayServer::Append(const std::vector<Value>& values) {
    std::vector<Value> record;
    for (size_t i = 0; i < Fields().size(); ++i) {
        record.push_back(Fitted(i < values.size() ? values[i] : Value(), Fields()[i]));
    }
    records_.push_back(std::move(record));
    GoBottom();
}

void ArrayServer::Delete() {
    if (!Eof()) {
        records_.erase(records_.begin() + position_ - 1);
        GoTo(std::min(position_, LastRec()));
    }
}

void ArrayServer::Zap() {
    records_.clear();
    GoTop();
}

void ArrayServer::SwapWith(int record) {
    if (!Eof() && record >= 1 && record <= LastRec()) {
        std::swap(records_[position_ - 1], records_[record - 1]);
        GoTo(record);
    }
}

void ArrayServer::GoTo(int record) {
    position_ = record >= 1 && record <= LastRec() ? record : LastRec() + 1;
    Notify();
}

void ArrayServer::Skip(int count) {
    GoTo(std::max(position_ + count, 1));
}

Value ArrayServer::Cell(int row, int field) const {
    return row >= 1 && row <= RowCount() ? records_[row - 1].at(field - 1) : Fitted({}, Field(field));
}

bool ArrayServer::PutCell(int field, const Value& value) {
    if (Eof()) {
        return false;
    }
    records_[position_ - 1].at(field - 1) = Fitted(value, Field(field));
    Notify();
    return true;
}

bool ArrayServer::SortBy(int field, bool descending) {
    std::vector<int> order(records_.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](int a, int b) {
        const Value &first = records_[a].at(field - 1), &second = records_[b].at(field - 1);
        return descending ? second < first : first < second;
    });
    std::vector<std::vector<Value>> sorted;
    for (const int index : order) {
        sorted.push_back(std::move(records_[index]));
    }
    records_ = std::move(sorted);
    GoTo(static_cast<int>(std::ranges::find(order, position_ - 1) - order.begin()) + 1);
    return true;
}

} // namespace gui
