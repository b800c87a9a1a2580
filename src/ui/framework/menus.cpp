#include "ui/framework/menus.h"

#include "foundation/language.h"
#include "ui/framework/window.h"

namespace {

constexpr int kLine = 0;
constexpr int kAdd = kLVMenu1_Tambah_Data, kEdit = kLVMenu1_Koreksi_Data, kDelete = kLVMenu1_Hapus_Data;
constexpr int kSelect = kAddSelection, kUnselect = kRemoveSelection;

constexpr int kFirstKeyCommand = kKeyTambah;
constexpr int kFirstDigitCommand = 13000;

/// None in a language that has no captions.
std::vector<gui::MenuItem> Items(const std::vector<int>& commands) {
    static const QHash<int, Bilingual> kCaptions = {
        {kAdd, {"&Tambah Data\tINS", "&New Data\tINS"}},
        {kEdit, {"&Koreksi Data\tBACKSPACE", "E&dit Data\tBACKSPACE"}},
        {kDelete, {"&Hapus Data\tDEL", "Dele&te Data\tDEL"}},
        {kSelect, {"Memasukkan Pilihan &Baru", "Add New &Selection"}},
        {kUnselect, {"&Menghapus Pilihan yang dipilih tersebut", "&Remove current selection"}},
    };
    if (LanguageGet() != kIndonesian && LanguageGet() != kEnglish)
        return {};
    std::vector<gui::MenuItem> items;
    for (const int command : commands)
        items.push_back({command, kCaptions.value(command).Text()});
    return items;
}

/// Ctrl with each key in turn, for consecutive commands.
gui::Accelerator WithControl(std::initializer_list<Qt::Key> keys) {
    gui::Accelerator table;
    int command = kFirstKeyCommand;
    for (const Qt::Key key : keys)
        table.AddAccelerator(Qt::CTRL | key, command++);
    return table;
}

} // namespace

ListMenu::ListMenu(const std::vector<int>& commands)
    : ContextMenu(Items(commands), kLVMenu1), commands_(commands) {}

bool ListMenu::AllowsKey(int command) const {
    return commands_.empty() || std::ranges::count(commands_, command) > 0;
}

LVMenu1::LVMenu1() : ListMenu({kAdd, kEdit, kLine, kDelete}) {}
LVMenuEmpty::LVMenuEmpty() : ListMenu(std::vector<int>()) {}
LVMenuHapus::LVMenuHapus() : ListMenu({kDelete}) {}
LVMenuKoreksi::LVMenuKoreksi() : ListMenu({kEdit}) {}
LVMenuKoreksiHapus::LVMenuKoreksiHapus() : ListMenu({kEdit, kLine, kDelete}) {}
LVMenuTambah::LVMenuTambah() : ListMenu({kAdd}) {}
LVMenuTambahKoreksi::LVMenuTambahKoreksi() : ListMenu({kAdd, kLine, kEdit}) {}

LVMenuTambahHapus::LVMenuTambahHapus() : ListMenu({kAdd, kLine, kDelete}) {
    RegisterItem(kAdd, Tr("&Tambah Data", "&New Data"));
}

PilihMenu1::PilihMenu1() : ContextMenu(Items({kSelect, kUnselect}), kPilihMenu1) {}
PilihMenuHapus1::PilihMenuHapus1() : ContextMenu(Items({kUnselect}), "PilihMenuHapus1") {}
RepMenu1::RepMenu1()
    : ContextMenu({{kReports_Cetak_Laporan_Tersebut, "&Cetak Laporan tersebut"}}, "RepMenu1") {}

Numeric_Accelerator::Numeric_Accelerator() {
    for (int digit = 0; digit <= 9; ++digit)
        AddAccelerator(Qt::Key(Qt::Key_0 + digit), kFirstDigitCommand + digit);
}

Standard_Accelerator::Standard_Accelerator()
    : Accelerator(WithControl({Qt::Key_Insert, Qt::Key_Return, Qt::Key_Delete, Qt::Key_S})) {}

Tab_Accelerator::Tab_Accelerator() : Accelerator(WithControl({Qt::Key_N, Qt::Key_P})) {}
