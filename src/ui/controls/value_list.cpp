#include "ui/controls/value_list.h"

#include <QAbstractItemModel>
#include <algorithm>

namespace {

constexpr int kValueRole = Qt::UserRole;

} // namespace

// Filling

void ValueList::FillUsing(ListItems items, const FillOptions& options) {
    NoneText = options.none_text.value_or(NoneText);
    NoneValue = options.none_value.value_or(NoneValue);
    const Value before = control_.Value();
    if (options.put_none) {
        items.insert(items.begin(), {NoneText, NoneValue});
    }
    std::erase_if(items,
                  [&](const ListItem& item) { return std::ranges::count(options.exclude, item.value) > 0; });
    FillUsingEx(items);
    if (!options.keep_value || before.IsText()) {
        return;
    }
    if (const Value kept = before.IsNumber() ? before : ValueToKeep(options.fallback); !kept.IsNil()) {
        control_.Value(kept);
    }
    InitValue();
}

void ValueList::FillUsingEx(const ListItems& items) {
    Clear();
    for (const ListItem& item : items) {
        AddItem(item.text, 0, item.value);
    }
}

void ValueList::FillSet_Focus(const ListItems& items, const Value& value, bool select) {
    FillUsing(items);
    control_.Value(value);
    if (select) {
        CurrentItemNo(std::max(CurrentItemNo(), 1));
    }
    control_.SetFocus();
}

int ValueList::AddItem(const QString& text, int position, const Value& value) {
    const int row = InsertRow(position > 0 ? std::min(position - 1, ItemCount()) : ItemCount(), text);
    model_.setData(model_.index(row, 0), QVariant::fromValue(value), kValueRole);
    return row + 1;
}

bool ValueList::DeleteItem(int position) {
    // Qt would select a neighbour in its place.
    if (position == CurrentItemNo()) {
        WriteCurrent(-1);
    }
    return model_.removeRow(position - 1);
}

bool ValueList::DeleteItemByValue(const Value& value) {
    const int position = PositionOf(value);
    return position == 0 || DeleteItem(position);
}

void ValueList::Clear() {
    WriteCurrent(-1);
    model_.removeRows(0, ItemCount());
}

// Reading

int ValueList::ItemCount() const {
    return model_.rowCount();
}

Value ValueList::ValueAt(int position) const {
    return model_.index(position - 1, 0).data(kValueRole).value<Value>();
}

QString ValueList::GetItemTextValue(int position) const {
    return model_.index((position == 0 ? CurrentItemNo() : position) - 1, 0).data().toString();
}

std::vector<Value> ValueList::RetValues() const {
    std::vector<Value> values;
    for (int position = 1; position <= ItemCount(); ++position) {
        values.push_back(ValueAt(position));
    }
    return values;
}

QStringList ValueList::DisplayValues() const {
    QStringList texts;
    for (int position = 1; position <= ItemCount(); ++position) {
        texts << GetItemTextValue(position);
    }
    return texts;
}

int ValueList::PositionOf(const Value& value) const {
    for (int position = 1; position <= ItemCount(); ++position) {
        if (ValueAt(position) == value) {
            return position;
        }
    }
    return 0;
}

Value ValueList::CurrentValue() const {
    if (ItemCount() == 0) {
        return {};
    }
    return CurrentItemNo() == 0 ? 0 : ValueAt(CurrentItemNo());
}

int ValueList::GetValue(bool check_enabled) const {
    const Value value = control_.Value();
    const bool readable = control_.IsVisible() && (!check_enabled || control_.IsEnable());
    return readable && value.IsNumber() ? value.AsInt() : 0;
}

// Choosing

void ValueList::CurrentItemNo(int position) {
    WriteCurrent(position <= ItemCount() ? std::max(position, 0) - 1 : -1);
    CurrentItemSet();
}

void ValueList::Choose(const Value& value) {
    WriteCurrent(PositionOf(value) - 1);
    if (NotAllowEmpty && ItemCount() > 0 && GetItemTextValue(0).trimmed().isEmpty()) {
        WriteCurrent(0);
    }
}

void ValueList::ChooseFirstOf(const std::vector<Value>& candidates) {
    for (const Value& candidate : candidates) {
        if (CurrentItemNo() == 0) {
            control_.Value(candidate);
        }
    }
    if (CurrentItemNo() == 0) {
        CurrentItemNo(1);
    }
}

void ValueList::SetFocusOnItem(int position) {
    control_.SetFocus();
    if (position > 0 && position != FirstSelected()) {
        CurrentItemNo(position);
    }
}

void ValueList::SetFocusOnFirstItem() {
    if (ItemCount() > 0) {
        SetFocusOnItem(1);
    }
}

void ValueList::SetFocusOnSelectedItem() {
    if (const int selected = FirstSelected(); selected != 0) {
        SetFocusOnItem(selected);
    } else {
        SetFocusOnFirstItem();
    }
}
