// Selecting, finding and sorting the rows of a list.

#include <numeric>

#include "data/locks.h"
#include "data/records.h"
#include "foundation/call_stack.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "ui/framework/window.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_view.h"

namespace {

bool TextMatches(QStringView cell, QStringView text, const FindOptions& options) {
    const Qt::CaseSensitivity by_case = options.ignore_case ? Qt::CaseInsensitive : Qt::CaseSensitive;
    switch (options.mode) {
        case kFindLeft:
            return options.partial ? text.isEmpty() || cell.startsWith(text, by_case)
                                   : cell.compare(text, by_case) == 0;
        case kFindMid:
            return text.isEmpty() || cell.mid(std::max(options.mid_start, 1) - 1).startsWith(text, by_case);
        case kFindRight:
            while (cell.endsWith(u' ')) {
                cell.chop(1);
            }
            return text.isEmpty() || cell.endsWith(text, by_case);
        default: return false;
    }
}

// Each gives the places of the rows in sorted order. Equal rows keep their order.

template <typename Key>
std::vector<int> Places(std::vector<Key>& keys, const auto& before, const auto& place_of) {
    std::ranges::stable_sort(keys, before);
    std::vector<int> places;
    places.reserve(keys.size());
    for (const Key& key : keys) {
        places.push_back(std::invoke(place_of, key));
    }
    return places;
}

std::vector<int> OrderBy(const std::vector<ListRow>& rows, const ListViewColumn::Order& order) {
    std::vector<int> places(rows.size());
    std::iota(places.begin(), places.end(), 0);
    return Places(
        places, [&](int a, int b) { return order(rows[a], rows[b]); }, std::identity());
}

/// Copies of the one cell: side by side they compare much faster than scattered over the rows.
std::vector<int> OrderByValue(const std::vector<ListRow>& rows, int cell, bool ascending) {
    using Key = std::pair<Value, int>;
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (const ListRow& row : rows) {
        keys.emplace_back(row.cells[cell], int(keys.size()));
    }
    const auto before = [ascending](const Key& a, const Key& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    };
    return Places(keys, before, &Key::second);
}

/// Texts copied into one buffer: scattered over the heap they would miss the processor's caches at almost
/// every comparison once the list outgrows them. Nothing when a cell holds something else.
std::optional<std::vector<int>> OrderByText(const std::vector<ListRow>& rows, int cell, bool ascending) {
    struct Key {
        qsizetype from;
        int size, place;
    };
    QString buffer;
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (const ListRow& row : rows) {
        if (!row.cells[cell].IsText()) {
            return {};
        }
        const QString text = row.cells[cell].AsText();
        keys.push_back({buffer.size(), int(text.size()), int(keys.size())});
        buffer += text;
    }
    const QStringView texts = buffer;
    const auto text = [texts](const Key& key) { return texts.sliced(key.from, key.size); };
    const auto before = [&](const Key& a, const Key& b) {
        return (ascending ? text(a).compare(text(b)) : text(b).compare(text(a))) < 0;
    };
    return Places(keys, before, &Key::place);
}

/// Puts row order[i] at i, moving each row once along the cycles of the order, which it uses up.
void Reorder(std::vector<ListRow>& rows, std::vector<int>& order) {
    for (int start = 0; start < int(order.size()); ++start) {
        if (order[start] == start) {
            continue;
        }
        ListRow first = std::move(rows[start]);
        int at = start;
        for (int from = order[at]; from != start; at = from, from = order[at]) {
            rows[at] = std::move(rows[from]);
            order[at] = at;
        }
        rows[at] = std::move(first);
        order[at] = at;
    }
}

std::vector<int> OrderByColumn(const ListView& list, int number, SortDirection direction) {
    const std::vector<ListRow>& rows = list.aDataLV();
    if (number == 0) {
        return OrderBy(rows, [](const ListRow& a, const ListRow& b) { return a.order_key < b.order_key; });
    }
    const ListViewColumn& column = list.Columns()[number - 1];
    const bool ascending = direction == kAscending;
    const ListViewColumn::Order& own = ascending ? column.Ascending : column.Descending;
    if (own) {
        return OrderBy(rows, own);
    }
    std::optional<std::vector<int>> by_text = OrderByText(rows, number - 1, ascending);
    return by_text ? std::move(*by_text) : OrderByValue(rows, number - 1, ascending);
}

/// Nothing when a record could not be locked, or another computer's latch kept one out and the user answered
/// No: no row is taken then, since one more of them was meant.
std::optional<std::vector<Value>> Collect(const ListView& list, const std::vector<int>& rows,
                                          const RowChoice& choice) {
    const bool on_table = !choice.area.Alias().isEmpty();
    std::vector<Value> values;
    for (const int row : rows) {
        const std::optional<ListViewItem> item = list.GetItemAttributes(row);
        if (!item) {
            continue;
        }
        if (on_table) {
            const Result<bool> on =
                GotoListedRecordOrAsk(choice.area, list.Owner(), item->GetValue(kRecNoKey), choice.if_not);
            if (!on) {
                if (choice.lock) {
                    VOUnlockDB(choice.area);
                }
                return {};
            }
            if (!*on) {
                continue; // deleted meanwhile, and told
            }
        }
        if (on_table && choice.lock && !CheckRLock(choice.area, list.Owner())) {
            VOUnlockDB(choice.area);
            return {};
        }
        if (!choice.filter || choice.filter(*item)) {
            values.push_back(choice.column == kListViewItemIndex ? Value(row)
                                                                 : item->GetValue(choice.column));
        }
    }
    return values;
}

} // namespace

// Selection

bool ListView::IsSelected(int row) const {
    const auto holds = [row](const QItemSelectionRange& range) {
        return range.top() < row && row <= range.bottom() + 1;
    };
    return model_->IsSelectable(row - 1) && std::ranges::any_of(selectionModel()->selection(), holds);
}

std::vector<int> ListView::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int position = range.top(); range.isValid() && position <= range.bottom(); ++position) {
            if (model_->IsSelectable(position)) {
                rows.push_back(position + 1);
            }
        }
    }
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::optional<ListViewItem> ListView::GetNextItem(int after_row) const {
    int next = ItemCount() + 1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        int position = std::max(range.top(), after_row);
        while (position <= range.bottom() && !model_->IsSelectable(position)) {
            ++position;
        }
        if (position <= range.bottom()) {
            next = std::min(next, position + 1);
        }
    }
    return GetItemAttributes(next);
}

/// Selects and focuses the item's row, or takes either from it.
void ListView::ShowSelection(const Item& item) {
    using Selection = QItemSelectionModel;
    Selection& selection = *selectionModel();
    const int position = item.ItemIndex - 1;
    const QModelIndex cell = model_->index(position, std::max(columnAt(0), 0));
    const bool selectable = model_->IsSelectable(position);
    const bool focused = currentIndex().row() == position;
    if (item.Focused && !focused && selectable) {
        selection.setCurrentIndex(cell, Selection::NoUpdate);
    } else if (!item.Focused && focused) {
        selection.clearCurrentIndex();
    }
    if (item.Selected && selectable && !IsSelected(item.ItemIndex)) {
        const bool single = selectionMode() == QTreeView::SingleSelection;
        selection.select(cell, (single ? Selection::ClearAndSelect : Selection::Select) | Selection::Rows);
    } else if (!item.Selected && IsSelected(item.ItemIndex)) {
        selection.select(cell, Selection::Deselect | Selection::Rows);
    }
}

void ListView::DeselectAll() {
    const WaitPointer waiting;
    for (const int row : SelectedRows()) {
        if (std::optional<Item> item = GetItemAttributes(row)) {
            item->Selected = item->Focused = false;
            SetItemAttributes(*item);
        }
    }
}

void ListView::NewSelection(const std::optional<Item>& deleted) {
    if (!deleted) {
        BoxError(nullptr, "Anda mesti memilih minimal 1 Item !");
        return;
    }
    const int row = deleted->ItemIndex;
    if (ItemCount() == 0 && row == 1) {
        return;
    }
    std::optional<Item> item = GetItemAttributes(row <= ItemCount() ? row : row - 1);
    if (!item) {
        BoxError(nullptr, "ListView:GetItemAttributes(n) mengembalikan Object kosong ! - "
                          "ListView:NewSelection(oListItem) [lapor] !");
        return;
    }
    item->Selected = true;
    SetItemAttributes(*item);
}

void ListView::SetFocusOnItem(std::optional<Item> item) {
    // The item first, or the arriving focus would choose one of its own.
    if (item) {
        item->Selected = item->Focused = true;
        SetItemAttributes(*item);
    }
    SetFocus();
    if (item) {
        EnsureVisible(item->ItemIndex);
    }
}

void ListView::SetFocusOnFirstItem() {
    if (ItemCount() > 0) {
        SetFocusOnItem(GetItemAttributes(1));
    }
}

void ListView::SetFocusOnSelectedItem() {
    std::optional<Item> item = GetSelectedItem();
    if (!item) {
        item = GetItemAttributes(currentIndex().row() + 1);
    }
    item ? SetFocusOnItem(item) : SetFocusOnFirstItem();
}

void ListView::EnsureVisible(int row, bool partly) {
    const QModelIndex cell = model_->index(row - 1, std::max(columnAt(0), 0));
    if (!partly || !viewport()->rect().intersects(visualRect(cell))) {
        scrollTo(cell);
    }
}

int ListView::ItemsPerPage() const {
    const int row_height = ItemCount() > 0 ? sizeHintForRow(0) : iconSize().height() + 1;
    return viewport()->height() / std::max(row_height, 1);
}

std::optional<std::vector<Value>> ListView::ReturnAllSelected(const RowChoice& choice) {
    const WaitPointer waiting;
    std::vector<int> rows;
    for (int row = 1; row <= ItemCount(); ++row) {
        if (choice.all || (choice.checked && CheckBoxes() && IsChecked(row))) {
            rows.push_back(row);
        }
    }
    std::optional<std::vector<::Value>> values = Collect(*this, rows, choice);
    if (values && values->empty() && choice.selected_if_none) {
        values = Collect(*this, SelectedRows(), choice);
    }
    return values;
}

// Finding

int ListView::FindValueEx(const std::function<bool(const ListRow&)>& matches, const FindOptions& options) {
    int row = std::max(options.start, 1);
    while (row <= ItemCount() && !matches(aDataLV()[row - 1])) {
        ++row;
    }
    if (row > ItemCount()) {
        return 0;
    }
    if (options.select) {
        if (options.deselect_first.value_or(true)) {
            DeselectAll();
        }
        Item item = *GetItemAttributes(row);
        item.Selected = true;
        SetItemAttributes(item);
        EnsureVisible(row);
    }
    return row;
}

int ListView::FindValueEx(const ::Value& value, const ColumnKey& column, const FindOptions& options) {
    const ListViewColumn* found = GetColumn(column);
    if (!found) {
        const auto* name = std::get_if<QString>(&column);
        BoxError(Owner(), "[_ListView:FindValueEx] Parameter 'uColumn' = " +
                              (name ? name->toUpper() : QString::number(std::get<int>(column))) +
                              " invalid !" + CallStack());
        VOQuit();
    }
    const QString text = value.IsText() ? value.AsText() : QString();
    const auto matches = [&, at = found - Columns().data()](const ListRow& row) {
        const ::Value& cell = row.cells[at];
        return value.IsText() ? cell.IsText() && TextMatches(cell.AsText(), text, options) : cell == value;
    };
    return FindValueEx(matches, options);
}

bool ListView::FindValue(const ::Value& value, const ColumnKey& column, const FindOptions& options) {
    return FindValueEx(value, column, options) > 0;
}

// Sorting

void ListView::Sorting(const QString& column, SortDirection direction) {
    const QString name = column.toUpper();
    const int number = GetColumnID(name);
    if (number == 0 && name != kGoingToOriginal) {
        return;
    }
    if (number == 0) {
        direction = kNotSorted;
    } else if (direction == kNotSorted) {
        const SortDirection reversed = wOldSortType == kAscending ? kDescending : kAscending;
        direction = name == symOldSortColumn ? reversed : wOrder;
    }
    symOldSortColumn = name;
    wOldSortType = direction;
    std::vector<int> order = OrderByColumn(*this, number, direction);
    // Moved, not copied, unless the deletion with progress still needs them in the list.
    std::vector<ListRow> rows = DeletesWithProgress() ? aDataLV() : model_->TakeRows();
    Reorder(rows, order);
    aDataLV(std::move(rows));
    SetHeaderImage(std::exchange(sort_image_column_, number), 0);
    SetHeaderImage(number, direction);
}

int ListView::ListViewSort(const Item& first, const Item& second, const QString& column, bool ascending) {
    const int sign = std::clamp(first.GetText(column).compare(second.GetText(column)), -1, 1);
    return ascending ? sign : -sign;
}
