// A list's context menu and the tools in it.

#include "foundation/boxes.h"
#include "foundation/globals.h"
#include "ui/controls/user_look.h"
#include "ui/framework/menus.h"
#include "ui/framework/window.h"
#include "ui/lists/list_export.h"
#include "ui/lists/list_filling.h"
#include "ui/lists/list_tools.h"
#include "ui/lists/list_view.h"

namespace {

const QString kStoredMarkColor = "MarkColor";

void Open(const ListToolDialogs::Dialog& dialog, ListView& list) {
    if (dialog) {
        dialog(list);
    }
}

} // namespace

gui::MenuItem ListToolsMenu() {
    std::vector<gui::MenuItem> tools{
        {kLVOriginalSorting, Tr("Kembali ke Urutan Semula", "Return to Original Sorting")},
        {kLVAutoSize, Tr("Lebar Kolom Otomatis", "Auto Size Columns")},
        {kLVColumnConfiguration, Tr("Konfigurasi Kolom...", "Column Configuration...")},
        gui::kSeparator,
        {kLVColumnCalculation, Tr("Kalkulasi Kolom...", "Column Calculation...")},
        {kLVSubTotal, Tr("Sub Total Kolom...", "Column Sub Total...")},
        {kLVFind, Tr("Mencari Item pada ListView", "Find Item in ListView")},
        {kLVInformation, Tr("Informasi", "Information")},
        gui::kSeparator,
        {kLVMarkColor, Tr("Set Warna Penanda (Ctrl+M)...", "Set Mark Color (Ctrl+M)...")},
        {kLVItemBackground, Tr("Set Warna Background Item...", "Set Item Background Color...")},
        {kLVBackground, Tr("Set Warna Background...", "Set Background Color...")},
        {kLVFont, Tr("Set Huruf...", "Set Font...")},
        gui::kSeparator,
        {kLVExportDbf, Tr("Ekspor ke DBF...", "Export to DBF...")},
        {kLVExportExcel, Tr("Ekspor ke Excel...", "Export to Excel...")},
    };
    return {kLVToolsMenu, Tr("Tambahan", "Additional"), std::move(tools)};
}

ListToolDialogs& TheListToolDialogs() {
    static ListToolDialogs dialogs;
    return dialogs;
}

// The menu

void ListView::ContextMenu(std::unique_ptr<gui::Menu> menu) {
    Control::ContextMenu(std::move(menu));
    if (ContextMenu()) {
        ContextMenuAdditionalInit();
    }
}

void ListView::ContextMenuAdditionalInit() {
    gui::Menu& menu = *ContextMenu();
    menu.AppendItem(gui::kSeparator);
    menu.AppendItem(ListToolsMenu());
    menu.Restructure();
    DisableColumnConfig(disable_column_config_);
    if (CheckBoxes()) {
        CheckBoxes(true);
    }
}

void ListView::MenuContextAdd(bool separator_first, int id, const QString& caption) {
    if (!ContextMenu()) {
        Control::ContextMenu(std::make_unique<LVMenuEmpty>());
    }
    if (separator_first) {
        ContextMenu()->AppendItem(gui::kSeparator);
    }
    ContextMenu()->AppendItem(id, caption);
    ContextMenu()->Restructure();
}

void ListView::MenuContextDelete(int id) {
    if (gui::Menu* menu = ContextMenu()) {
        menu->ClearItem(id);
        menu->Restructure();
    }
}

void ListView::EnableCommand(int id, bool enable) {
    if (gui::Menu* menu = ContextMenu()) {
        menu->EnDisableItem(id, enable);
    }
}

void ListView::DisableColumnConfig(bool disable) {
    disable_column_config_ = disable;
    EnableCommand(kLVColumnConfiguration, !disable);
}

void ListView::PrepareContextMenu(QPoint at) {
    if (Window* owner = Owner()) {
        owner->symContextList = Name();
    }
    for (const gui::MenuItem& tool : ListToolsMenu().items) {
        EnableCommand(tool.id, IsToolUsable(tool.id));
    }
    const int row = at.y() < 0 ? 0 : indexAt(at).row() + 1; // rows scroll away under the captions
    const auto* menu = qobject_cast<::ContextMenu*>(ContextMenu());
    const QString kind = menu ? menu->NameSym() : QString();
    if (kind == kPilihMenu1) {
        EnableCommand(kRemoveSelection, row > 0);
    } else if (kind == kLVMenu1 && !dynamic_cast<BrowseHost*>(Owner())) {
        EnableCommand(kLVMenu1_Koreksi_Data, row > 0);
        EnableCommand(kLVMenu1_Hapus_Data, row > 0);
    }
    Hooks().ListViewMouseButtonDown(*this, row);
}

// The tools

bool ListView::IsToolUsable(int id) const {
    switch (id) {
        case kLVColumnConfiguration: return !disable_column_config_ && IsLVColumnConfiguration();
        case kLVColumnCalculation:
        case kLVItemBackground: return SelectedCount() > 0;
        case kLVSubTotal:
        case kLVFind: return ItemCount() > 0;
        case kLVExportDbf:
        case kLVExportExcel: return ItemCount() > 0 && IsLVExport2DBF();
        default: return true;
    }
}

void ListView::LVMenuEvent(int id) {
    if (!IsToolUsable(id)) {
        return;
    }
    const ListToolDialogs& dialogs = TheListToolDialogs();
    switch (id) {
        case kLVOriginalSorting: Sorting(kGoingToOriginal); break;
        case kLVAutoSize: AutoSize(); break;
        case kLVColumnConfiguration: Open(dialogs.column_configuration, *this); break;
        case kLVColumnCalculation: Open(dialogs.calculation, *this); break;
        case kLVSubTotal: Open(dialogs.sub_total, *this); break;
        case kLVFind: Open(dialogs.find, *this); break;
        case kLVInformation:
            BoxInfo(Owner(), Tr("Informasi", "Information"),
                    Tr("Jumlah item : %1\nItem dipilih : %2", "Item count : %1\nSelected : %2")
                        .arg(CellText(ItemCount()), CellText(SelectedCount())));
            break;
        case kLVMarkColor: UserSetMarkColor(); break;
        case kLVItemBackground:
            if (const auto color = TheLookDialogs().AskColor(Owner(), mark_color_)) {
                UserSetItemBackgroundEx(*color);
            }
            break;
        case kLVBackground: UserSetBackground(); break;
        case kLVFont: UserSetFont(); break;
        case kLVExportDbf: UserExport(*this, ExportFormat::Dbf); break;
        case kLVExportExcel: UserExport(*this, ExportFormat::Excel); break;
        default: break;
    }
}

// The user's colours and font

void ListView::UserSetMarkColor() {
    if (const auto color = TheLookDialogs().AskColor(Owner(), mark_color_)) {
        StoreColor(RegistryKey(), kStoredMarkColor, *color);
        mark_color_ = *color;
    }
}

void ListView::UserSetBackground() {
    if (const auto color = TheLookDialogs().AskColor(Owner(), BackgroundColor())) {
        StoreColor(RegistryKey(), kStoredBackground, *color);
        Background(*color);
    }
}

void ListView::UserSetFont() {
    if (const auto font = TheLookDialogs().AskFont(Owner(), Font())) {
        StoreFont(RegistryKey(), *font);
        Font(*font);
    }
}

void ListView::SetFromRegistry() {
    const QString key = RegistryKey();
    mark_color_ = StoredColor(key, kStoredMarkColor).value_or(mark_color_);
    if (const auto color = StoredColor(key, kStoredBackground)) {
        Background(*color);
    }
    if (const auto font = StoredFont(key)) {
        Font(*font);
        lSetFontFromRegistry = true;
    }
}
