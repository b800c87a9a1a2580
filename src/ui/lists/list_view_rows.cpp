// How rows come into a list, change, move and leave it.

#include <QHeaderView>
#include <QScopedValueRollback>

#include "foundation/call_stack.h"
#include "foundation/user_interface.h"
#include "platform/runtime/picture.h"
#include "ui/framework/win_process.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_view.h"

namespace {

constexpr int kRowNoWidth = 5, kRowNoWidthWithCheckBox = 8;
constexpr int kMostDeletedWithoutProgress = 50;
/// A first selected row that no list has, so that the next check reports.
constexpr int kNeverSelected = -1;

QString RowNumber(int row) {
    return QString::number(row) + u'.';
}

/// The colour that is asked for, or else that of the item's value, or else the one the row had.
QColor ChooseColor(const QColor& asked, const Value& of_item, const QColor& stored) {
    if (asked.isValid()) {
        return asked;
    }
    return of_item.IsNumber() ? ColorOfNumber(of_item.AsInt()) : stored;
}

} // namespace

const std::vector<ListRow>& ListView::aDataLV() const {
    return model_->rows;
}

// Between items and rows

ListViewItem ListView::ItemOf(const ListRow& row, int index) const {
    Item item;
    item.values_.reserve(ColumnCount());
    for (int column = 0; column < ColumnCount(); ++column) {
        item.values_.insert(Columns()[column].NameSym, row.cells[column]);
    }
    item.ItemIndex = index;
    item.ImageIndex = row.image;
    item.OverlayImageIndex = row.overlay_image;
    item.StateImageIndex = CheckBoxes() && row.state_image == 0 ? kUnchecked : row.state_image;
    item.Disabled = row.disabled;
    return item;
}

/// Everything but the ID, the order key and the state image.
void ListView::FillRow(ListRow& row, const Item& item, const CellLook& look) const {
    const auto own_color = [&](const QString& name) {
        return item_colors_ ? item.values_.value(name) : ::Value();
    };
    row.look.text = ChooseColor(look.text, own_color(kLVItemTextColor), row.look.text);
    row.look.background = ChooseColor(look.background, own_color(kLVItemBkColor), row.look.background);
    if (look.font) {
        row.look.font = look.font;
    }

    row.cells.resize(Columns().size());
    for (int column = 0; column < ColumnCount(); ++column) {
        const QString& name = Columns()[column].NameSym;
        ::Value value = item.values_.value(name);
        if (item_colors_ && (name == kLVItemTextColor || name == kLVItemBkColor)) {
            value = ColorNumber(name == kLVItemTextColor ? row.look.text : row.look.background);
        }
        if (value != row.cells[column]) {
            row.texts.remove(name);
        }
        row.cells[column] = std::move(value);
    }
    if (!item.texts_.isEmpty()) {
        row.texts.insert(item.texts_);
    }
    row.image = item.ImageIndex;
    row.overlay_image = item.OverlayImageIndex;
    row.disabled = item.Disabled;
}

std::optional<ListViewItem> ListView::GetItemAttributes(int row) const {
    if (row < 1 || row > ItemCount()) {
        return {};
    }
    Item item = ItemOf(aDataLV()[row - 1], row);
    item.Selected = IsSelected(row);
    item.Focused = currentIndex().row() == row - 1;
    return item;
}

std::optional<ListViewItem> ListView::GetItemAttributesEx(int row) const {
    std::optional<Item> item = GetItemAttributes(row);
    if (item) {
        item->texts_ = aDataLV()[row - 1].texts;
    }
    return item;
}

// Inserting

void ListView::AddItem(Item item, const ::Value& id, const CellLook& look) {
    InsertItem(std::move(item), {}, id, {}, look);
}

void ListView::InsertItem(Item item, Position position, const ::Value& id, std::optional<int> order_key,
                          const CellLook& look, std::vector<ListRow>* copies, bool show) {
    const auto place_among = [&](const std::vector<ListRow>& rows) {
        return std::clamp(position.value_or(int(rows.size())), 0, int(rows.size()));
    };
    item.ItemIndex = place_among(aDataLV()) + 1;
    item.values_.insert(kNoCounter, ItemCount() + 1);
    if (numbering_) {
        item.values_.insert(kLVRowNo, RowNumber(item.ItemIndex));
    }
    ListRow row{
        .id = id, .order_key = order_key.value_or(ItemCount() + 1), .state_image = item.StateImageIndex};
    FillRow(row, item, look);
    CheckTypes(row);
    if (copies) {
        copies->insert(copies->begin() + place_among(*copies), row);
        if (!show) {
            return;
        }
    }
    Renumber(item.ItemIndex, 1);
    Hooks().LVEvent(*this, ListEvent::LVInsert, &item, nullptr);
    StoreRow(std::move(row), place_among(aDataLV()));
    if (item.Selected || item.Focused) {
        ShowSelection(item);
    }
}

void ListView::CheckTypes(const ListRow& row) {
    const bool sortable = ItemCount() > 0 && !isHeaderHidden() && header()->sectionsClickable();
    for (size_t column = 0; column < row.cells.size(); ++column) {
        const ::Value::Type type = row.cells[column].Kind();
        if (column >= column_types_.size()) {
            column_types_.push_back(type);
        } else if (sortable && type != column_types_[column]) {
            const ListViewColumn& mixed = Columns()[column];
            BoxError(Owner(),
                     QString("[_ListView:InsertItem()] Tipe Data beda pada ListView, column %1, %2 [lapor] !")
                             .arg(column + 1)
                             .arg(mixed.Caption.isEmpty() ? mixed.NameSym : mixed.Caption) +
                         CallStack());
        }
    }
}

void ListView::StoreRow(ListRow row, int position) {
    checked_count_ += row.state_image == kChecked;
    model_->InsertRow(position, std::move(row));
    DataChanged = true;
    PostChecks(kSelectionCheck | kCountCheck);
}

void ListView::aDataLV(std::vector<ListRow> rows) {
    const WaitPointer waiting;
    last_selected_ = kNeverSelected;
    DeleteAll(false);
    model_->rows.reserve(rows.size());
    const int counter = GetColumnID(kNoCounter);
    const int row_no = numbering_ ? GetColumnID(kLVRowNo) : 0;
    for (ListRow& row : rows) {
        const int number = ItemCount() + 1;
        row.cells.resize(Columns().size());
        if (counter > 0) {
            row.cells[counter - 1] = number;
        }
        if (row_no > 0) {
            row.cells[row_no - 1] = RowNumber(number);
        }
        Item item = ItemOf(row, number);
        item.Selected = item.Focused = number == 1;
        Hooks().LVEvent(*this, ListEvent::LVInsert, &item, nullptr);
        StoreRow(std::move(row), ItemCount());
    }
    if (std::optional<Item> first = GetItemAttributes(1)) {
        first->Selected = first->Focused = true;
        ShowSelection(*first);
    }
}

// Changing

void ListView::SetItemAttributes(const Item& item, const CellLook& look) {
    const std::optional<Item> old = GetItemAttributes(item.ItemIndex);
    if (!old) {
        return;
    }
    DataChanged = true;
    FillRow(model_->rows[item.ItemIndex - 1], item, look);
    model_->RowChanged(item.ItemIndex - 1);
    ShowSelection(item);
    if (item.StateImageIndex != 0 && item.StateImageIndex != old->StateImageIndex) {
        ItemStateChanged(item.ItemIndex, item.StateImageIndex);
    }
    Hooks().LVEvent(*this, ListEvent::LVUpdate, &item, &*old);
}

void ListView::UserSetItemBackgroundEx(const QColor& color) {
    for (const int row : SelectedRows()) {
        if (const std::optional<Item> item = GetItemAttributes(row)) {
            SetItemAttributes(*item, {.background = color});
        }
    }
}

// Check marks

bool ListView::CheckBoxes() const {
    return model_->check_boxes;
}

void ListView::CheckBoxes(bool on) {
    MenuContextDelete(kCheckAllItems);
    MenuContextDelete(kUncheckAllItems);
    if (on && (LanguageGet() == kIndonesian || LanguageGet() == kEnglish)) {
        MenuContextAdd(true, kCheckAllItems, Tr("&Pilih Semua", "Select &All"));
        MenuContextAdd(false, kUncheckAllItems, Tr("&Tidak Pilih Semua", "&Unselect All"));
    }
    if (numbering_) {
        SetColumnWidth(kLVRowNo, kRowNoWidthWithCheckBox);
    }
    model_->check_boxes = on;
    viewport()->update();
}

bool ListView::IsChecked(int row) const {
    return row >= 1 && row <= ItemCount() && aDataLV()[row - 1].state_image == kChecked;
}

void ListView::ItemStateChanged(int row, int state) {
    checked_count_ += (state == kChecked) - IsChecked(row);
    model_->rows.at(row - 1).state_image = state;
    model_->RowChanged(row - 1);
    Hooks().LVItemStateCheck(*this, row, state, ListEvent::None);
}

void ListView::CheckAllItems(bool checked) {
    for (int row = 1; std::optional<Item> item = GetItemAttributes(row); ++row) {
        item->StateImageIndex = checked ? kChecked : kUnchecked;
        SetItemAttributes(*item);
    }
}

// Deleting

bool ListView::DeleteItem(int row) {
    const std::optional<Item> item = GetItemAttributes(row);
    if (!item) {
        return false;
    }
    if (IsChecked(row)) {
        ItemStateChanged(row, kUnchecked);
    }
    Hooks().LVEvent(*this, ListEvent::LVDelete, &*item, nullptr);
    Renumber(row + 1, -1);
    if (row > ItemCount()) {
        return false; // a hook has emptied the list
    }
    if (item->Focused) {
        // Left to itself, a view with single selection would select the neighbour.
        const int neighbour = row < ItemCount() ? row : row - 2;
        selectionModel()->setCurrentIndex(model_->index(neighbour, 0), QItemSelectionModel::NoUpdate);
    }
    model_->RemoveRow(row - 1);
    DataChanged = true;
    PostChecks(kSelectionCheck | kCountCheck | kDeletionNotice);
    return true;
}

void ListView::DeleteAll(bool reset_sort_image) {
    if (reset_sort_image) {
        SetHeaderImage(sort_image_column_, 0);
    }
    if (DeletesWithProgress()) {
        DeleteAllWithProgress();
        return;
    }
    checked_count_ = 0;
    selectionModel()->clear();
    model_->Clear();
    DataChanged = true;
    Hooks().LVEvent(*this, ListEvent::LVDeleteAll, nullptr, nullptr);
    PostChecks(kSelectionCheck | kCountCheck | kDeletionNotice);
}

bool ListView::DeletesWithProgress() const {
    return ShowBoxDelete && ItemCount() > kMostDeletedWithoutProgress;
}

void ListView::DeleteAllWithProgress() {
    WinProcess progress(Owner());
    progress.Show();
    const int count = ItemCount();
    for (int row = count; row >= 1; --row) {
        PumpEvents();
        const Decimal share = Decimal::Divide((count - row) * 100, count, 2);
        progress.ShowRecord(
            QString("Deleting LVItem No : %1 (%2%)").arg(row).arg(Transform(share, u"999.99").trimmed()));
        progress.ShowStep(count - row, count);
        DeleteItem(row);
    }
}

// Numbering and moving

void ListView::EnableNumbering(bool on) {
    if (std::exchange(numbering_, on) == on) {
        return;
    }
    if (on) {
        NewLVColumnEx(kLVRowNo, {}, CheckBoxes() ? kRowNoWidthWithCheckBox : kRowNoWidth, kColumnLeft, 0);
    } else {
        DeleteColumnEx(kLVRowNo);
        std::erase_if(declared_, [](const ListViewColumn& column) { return column.NameSym == kLVRowNo; });
    }
}

/// Gives the rows from `first_row` on the numbers they will have once they have moved by `shift`.
void ListView::Renumber(int first_row, int shift) {
    for (int row = first_row; numbering_ && row <= ItemCount(); ++row) {
        Item item = *GetItemAttributes(row);
        item.SetValue(RowNumber(row + shift), kLVRowNo);
        SetItemAttributes(item);
    }
}

void ListView::MoveSelectedItem(int step) {
    const std::vector<int> selected = SelectedRows();
    const int from = selected.size() == 1 ? selected.front() : 0;
    const int to = from + step;
    if (from == 0 || to < 1 || to > ItemCount()) {
        return;
    }
    const QScopedValueRollback moving(lOnMovingItem, true);
    const ListRow row = aDataLV()[from - 1];
    Item item = *GetItemAttributesEx(from);
    item.Selected = item.Focused = true;
    const bool down = step > 0;
    InsertItem(item, down ? to : to - 1, row.id, to, row.look);
    DeleteItem(down ? from : from + 1);
    EnsureVisible(to);
}
