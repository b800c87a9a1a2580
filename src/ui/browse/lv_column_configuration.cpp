#include "ui/browse/lv_column_configuration.h"

#include <QHeaderView>

#include "foundation/boxes.h"
#include "foundation/registry.h"
#include "foundation/registry_helpers.h"
#include "foundation/user_interface.h"
#include "ui/browse/column_operations.h"
#include "ui/framework/menus.h"

namespace {

// The cells of a row.
const QString kTitle = "LVCOLUMN", kWidth = "LVCOLUMNWIDTH", kIndex = "LVCOLUMNINDEX";

constexpr int kWidestColumn = 65000;
constexpr int kButtonGap = 2;

QString DisplayName(const ListViewColumn& column) {
    if (column.NameSym == kRecNoKey && column.Caption.isEmpty()) {
        return "#Recno";
    }
    const QString title = ColumnTitle(column);
    return title.isEmpty() ? u'#' + column.NameSym : title;
}

} // namespace

LVColumnConfiguration::LVColumnConfiguration(ListView& host)
    : DWBrowser(&host, {"LVColumnConfiguration", 239, 271, "ListView Column Configuration"}),
      host_(host),
      columns_(host.Columns()) {
    setWindowIcon(NamedIcon("Icon_Windows"));
    oDataListView = &oDCLVColumn;
    FillRows();
    if (host.SetableColumn()) {
        MakeRoomForSaving();
    } else {
        oDCLVColumn.AllowMovingItem = false;
        oCCButtonUp.Disable();
        oCCButtonDown.Disable();
        oCCButtonSimpan.Hide();
        oCCButtonReset.Hide();
    }
}

void LVColumnConfiguration::FillRows() {
    ListView& rows = oDCLVColumn;
    rows.ContextMenu(std::make_unique<LVMenuKoreksi>());
    rows.DisableColumnConfig(true);
    rows.SingleSelection(true);
    rows.SortHeader(false);
    rows.Add3Images();
    rows.FullRowSelect(true);
    rows.CheckBoxes(true);
    rows.EnableNumbering(true);
    rows.NewLVColumn(kTitle, "Column", 18);
    rows.NewLVColumn(kWidth, "Width", 6, kColumnRight);
    rows.NewLVColumn(kIndex, {}, 0, kColumnRight);
    rows.NewLVColumn("EXTRA", {}, 2);
    rows.header()->setStretchLastSection(false);
    rows.header()->setSectionResizeMode(rows.GetColumnID(kTitle) - 1, QHeaderView::Stretch);
    for (const ListViewColumn& column : columns_) {
        const int width = column.WidthPixel();
        ListViewItem row{{kTitle, DisplayName(column)}, {kWidth, width}, {kIndex, rows.ItemCount() + 1}};
        row.Disabled = host_.aColumnHide.contains(column.NameSym, Qt::CaseInsensitive);
        row.StateImageIndex = width == 0 ? kChecked : kUnchecked;
        rows.AddItem(row);
    }
}

/// OK and Close move down from where they cover Save and Reset.
void LVColumnConfiguration::MakeRoomForSaving() {
    const int step = oCCButtonSimpan.height() + kButtonGap;
    GrowBy(step);
    for (QWidget* moved : std::initializer_list<QWidget*>{&oDCLine1, &oCCButtonOk, &oCCButtonTutup}) {
        MoveChild(*moved, moved->geometry().translated(0, step));
    }
}

void LVColumnConfiguration::CheckLVState(ListView& list) {
    if (&list != oDataListView || DialogEnded()) {
        return;
    }
    const bool selected = list.SelectedCount() > 0;
    oCCButtonUp.Enable(selected && host_.SetableColumn());
    oCCButtonDown.Enable(selected && host_.SetableColumn());
    oCCButtonKoreksi.Enable(selected);
}

void LVColumnConfiguration::ButtonKoreksi(const QString&) {
    if (const auto row = oDCLVColumn.GetSelectedItem(); row && !row->Disabled) {
        LVColumnConfigurationEx(*this).Show();
    }
}

std::vector<LVColumnConfiguration::Setting> LVColumnConfiguration::Settings() const {
    std::vector<Setting> settings;
    for (int number = 1; const auto row = oDCLVColumn.GetItemAttributes(number); ++number) {
        settings.push_back({columns_.at(row->GetValue(kIndex).AsInt() - 1),
                            oDCLVColumn.IsChecked(number) ? 0 : row->GetValue(kWidth).AsInt()});
    }
    return settings;
}

void LVColumnConfiguration::ButtonOk() {
    const WaitPointer waiting;
    for (auto& [column, width] : Settings()) {
        column.WidthPixel(width);
    }
    EndDialog(1);
}

void LVColumnConfiguration::ButtonSimpan() {
    Report(ButtonSimpanEx(),
           Tr("Konfigurasi kolom gagal disimpan !", "The column configuration could not be saved !"));
}

bool LVColumnConfiguration::ButtonSimpanEx() {
    const WaitPointer waiting;
    const QString key = host_.RegistryKey();
    int position = 0;
    for (const auto& [column, width] : Settings()) {
        if (VQRegWriteWord(key + kLVColumnWidths, column.NameSym, quint16(width)) != kRegSuccess ||
            VQRegWriteDWord(key + kLVColumnPositions, column.NameSym, ++position) != kRegSuccess) {
            return false;
        }
    }
    return true;
}

void LVColumnConfiguration::ButtonReset() {
    Report(ButtonResetEx(),
           Tr("Konfigurasi kolom gagal direset !", "The column configuration could not be reset !"));
}

bool LVColumnConfiguration::ButtonResetEx() {
    const WaitPointer waiting;
    const auto remove = [this](const QString& subkey) {
        const int result = VQRegDeleteKey(host_.RegistryKey() + subkey);
        return result == kRegSuccess || result == kRegNotFound;
    };
    return remove(kLVColumnWidths) && remove(kLVColumnPositions);
}

void LVColumnConfiguration::Report(bool stored, const QString& failure) {
    if (stored) {
        BoxInfo(this, "Configuration", "All of these setting are effected after you reopen this window !");
    } else {
        BoxError(this, failure);
    }
}

// One row

LVColumnConfigurationEx::LVColumnConfigurationEx(LVColumnConfiguration& owner)
    : DialogWindow(&owner, {"LVColumnConfigurationEx", 202, 102, "ListView Column"}),
      rows_(owner.LVColumn()),
      row_(rows_.GetSelectedItem().value()) {
    oDCColumn.ReadOnly(true);
    oDCWidth.Picture("99999");
    ButtonReset();
}

void LVColumnConfigurationEx::GoTo(int row) {
    if (const auto item = rows_.GetItemAttributes(row)) {
        row_ = *item;
        ButtonReset();
    }
}

void LVColumnConfigurationEx::ButtonReset() {
    oDCColumnNo.Caption(QString("Column no. %1").arg(row_.ItemIndex));
    oDCColumn.Value(row_.GetValue(kTitle));
    oDCWidth.Value(row_.GetValue(kWidth));
    oDCWidth.SLERange(Range(0, kWidestColumn));
    CheckState();
    oDCWidth.SetFocus();
}

void LVColumnConfigurationEx::CheckState() {
    oCCPBGoPrevious.Enable(row_.ItemIndex > 1);
    oCCPBGoNext.Enable(row_.ItemIndex < rows_.ItemCount());
}

void LVColumnConfigurationEx::ButtonMasukList() {
    oDCWidth.CheckValue(); // the button's access key leaves the focus in the field
    row_.SetValue(oDCWidth.Value(), kWidth);
    rows_.SetItemAttributes(row_);
    EndDialog(1);
}
