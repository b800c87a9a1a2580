// A list's columns: made one by one, in ready-made groups, or declared and then laid out as the user left
// them.

#include "foundation/registry_helpers.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_view.h"

namespace {

/// A stored width below this, other than 0, is taken for a slip of the mouse.
constexpr int kLeastStoredWidth = 10;

/// Who did something to a record, on which day and at what time.
struct StampColumns {
    QString by, date, time;
    Bilingual by_caption, date_caption, time_caption;
};

void AddStampColumns(ListView& list, const StampColumns& stamp) {
    list.NewLVColumn(stamp.by, stamp.by_caption, 10);
    list.NewLVColumn(stamp.date, stamp.date_caption, 8);
    list.NewLVColumn(stamp.time, stamp.time_caption, 7);
}

template <class Columns>
auto Named(Columns& columns, const QString& name) {
    return std::ranges::find(columns, name.toUpper(), &ListViewColumn::NameSym);
}

int Within(const std::vector<ListViewColumn>& columns, ListView::Position position) {
    const int count = int(columns.size());
    return std::clamp(position.value_or(count), 0, count);
}

/// Each column at its stored position; the others, and those displaced by a later one, fill the gaps in the
/// order of their declaration.
std::vector<const ListViewColumn*> InStoredOrder(const std::vector<ListViewColumn>& declared,
                                                 const QString& section) {
    std::vector<const ListViewColumn*> places(declared.size());
    for (const ListViewColumn& column : declared) {
        const int position = VQRegGetIntEx(section, column.NameSym, 0);
        if (position >= 1 && position <= std::ssize(places)) {
            places[position - 1] = &column;
        }
    }
    for (const ListViewColumn& column : declared) {
        if (std::ranges::count(places, &column) == 0) {
            *std::ranges::find(places, nullptr) = &column;
        }
    }
    return places;
}

} // namespace

ListViewColumn* ListView::NewLVColumn(const QString& name, const Bilingual& caption, int width, int alignment,
                                      const CellLook& look) {
    return NewLVColumnEx(name, caption, width, alignment, {}, look);
}

ListViewColumn* ListView::NewLVColumnEx(const QString& name, const Bilingual& caption, int width,
                                        int alignment, Position position, const CellLook& look) {
    if (!setable_column_) {
        return NewLVColumnEx2(name, caption, width, alignment, position, look);
    }
    declared_.emplace(declared_.begin() + Within(declared_, position), name, caption.Text(), width, alignment,
                      look);
    return nullptr;
}

ListViewColumn* ListView::NewLVColumnEx2(const QString& name, const Bilingual& caption, int width,
                                         int alignment, Position position, const CellLook& look) {
    return &InsertColumn({name, caption.Text(), width, alignment, look}, position);
}

ListViewColumn& ListView::InsertColumn(const ListViewColumn& column, Position position) {
    const int at = Within(Columns(), position);
    column_types_.clear();
    model_->InsertColumn(at, column);
    if (sort_image_column_ > at) {
        ++sort_image_column_;
    }
    ListViewColumn& added = model_->columns[at];
    added.header_image_ = 0;
    added.WidthPixel(LetterWidth(added.Width));
    return added;
}

void ListView::CopyAllColumns(const ListView& other) {
    for (const ListViewColumn& column : other.Columns()) {
        ListViewColumn plain(column.NameSym, column.Caption, column.Width);
        plain.Alignment = column.Alignment;
        AddColumn(plain);
    }
}

bool ListView::DeleteColumn(const ListViewColumn& column) {
    return DeleteColumnEx(column.NameSym);
}

bool ListView::DeleteColumnEx(const ColumnKey& column) {
    const ListViewColumn* found = GetColumn(column);
    if (!found) {
        return false;
    }
    const int at = int(found - Columns().data());
    if (at < std::ssize(column_types_)) {
        column_types_.erase(column_types_.begin() + at);
    }
    if (sort_image_column_ > at) {
        sort_image_column_ = sort_image_column_ == at + 1 ? 0 : sort_image_column_ - 1;
    }
    model_->RemoveColumn(at);
    return true;
}

void ListView::DeleteColumns(const QStringList& names) {
    for (const QString& name : names) {
        DeleteColumnEx(name);
    }
}

void ListView::DeleteAllColumn() {
    while (ColumnCount() > 0) {
        DeleteColumnEx(ColumnCount());
    }
}

const std::vector<ListViewColumn>& ListView::Columns() const {
    return model_->columns;
}

ListViewColumn* ListView::GetColumn(const ColumnKey& column) {
    const auto* name = std::get_if<QString>(&column);
    const int number = name ? GetColumnID(*name) : std::get<int>(column);
    return number >= 1 && number <= ColumnCount() ? &model_->columns[number - 1] : nullptr;
}

int ListView::GetColumnID(const QString& name) const {
    const auto found = Named(Columns(), name);
    return found == Columns().end() ? 0 : int(found - Columns().begin()) + 1;
}

void ListView::SetColumnWidth(const ColumnKey& column, int letters) {
    if (ListViewColumn* found = GetColumn(column)) {
        found->Width = letters;
        found->WidthPixel(LetterWidth(letters));
    }
}

void ListView::SetColumnCaption(const ColumnKey& column, const QString& caption) {
    if (ListViewColumn* found = GetColumn(column)) {
        found->Caption = caption;
        model_->HeaderChanged(int(found - Columns().data()));
    }
}

int ListView::LetterWidth(int letters) const {
    return fontMetrics().horizontalAdvance(QString(std::max(letters, 0), u'M'));
}

int ListView::MaxLVColumnWidth() const {
    const int letter = LetterWidth(1);
    return (width() + letter - 1) / letter;
}

void ListView::AutoSize() {
    for (ListViewColumn& column : model_->columns) {
        if (column.NameSym != kRecNoKey && column.WidthPixel() > 0) {
            column.AutoSize();
        }
    }
}

// Ready-made columns

void ListView::AddLVEntryColumn() {
    AddStampColumns(*this, {"INPUT_OLEH", "TGL_INPUT", "JAM_INPUT", Tr("Input", "Entry By"),
                            Tr("Tgl Input", "Entry Date"), Tr("Jam Input", "Entry Time")});
}

void ListView::AddLVEditColumn() {
    AddStampColumns(*this, {"UBAH_OLEH", "TGL_UBAH", "JAM_UBAH", Tr("Terakhir Edit", "LastEdit By"),
                            Tr("Tgl Edit", "Edit Date"), Tr("Jam Edit", "Edit Time")});
}

void ListView::AddLVDeleteColumn() {
    AddStampColumns(*this,
                    {"HAPUS_OLEH", "TGL_HAPUS", "JAM_HAPUS", "Delete By", "Delete Date", "Delete Time"});
}

void ListView::AddLVKonfirmasiColumn() {
    AddStampColumns(*this,
                    {"KONF_OLEH", "TGL_KONF", "JAM_KONF", "Confirm By", "Confirm Date", "Confirm Time"});
}

void ListView::AddLVPrintColumn() {
    AddStampColumns(*this, {"CETAK_OLEH", "TGL_CETAK", "JAM_CETAK", "Print By", "Print Date", "Print Time"});
}

void ListView::AddLVRecNoColumn() {
    NewLVColumn(kRecNoKey, {}, 0, kColumnRight);
}

void ListView::AddLVNotAllowDeleteColumn() {
    NewLVColumn(kLVNotAllowDelete, "Not Allowed to be deleted", 0);
}

void ListView::AddLVNoCounterColumn(int width) {
    NewLVColumn(kNoCounter, "No", width, kColumnRight);
}

void ListView::AddLVColorColumn() {
    NewLVColumn(kLVItemTextColor, {}, 0, kColumnRight);
    NewLVColumn(kLVItemBkColor, {}, 0, kColumnRight);
    item_colors_ = true;
}

void ListView::Add3DefaultColumn() {
    AddLVEntryColumn();
    AddLVEditColumn();
    if (!table::HidesDeleted()) {
        AddLVDeleteColumn();
    }
    AddLVRecNoColumn();
}

// The user's own layout

void ListView::SetableColumn(bool on) {
    declared_.clear();
    setable_column_ = on;
}

void ListView::LVSetableColumnShow() {
    for (const ListViewColumn* declared : InStoredOrder(declared_, RegistryKey() + kLVColumnPositions)) {
        ListViewColumn& column = AddColumn(*declared);
        const int stored = VQRegGetIntEx(RegistryKey() + kLVColumnWidths, column.NameSym, -1);
        if (aColumnHide.contains(column.NameSym, Qt::CaseInsensitive)) {
            column.WidthPixel(0);
        } else if (stored == 0 || stored >= kLeastStoredWidth) {
            column.WidthPixel(stored);
        }
    }
}

int ListView::LVSetableColumnWidth(const QString& name, int fallback) const {
    const auto found = Named(declared_, name);
    if (found == declared_.end()) {
        return 0;
    }
    return found->Width != 0 ? found->Width : fallback;
}
