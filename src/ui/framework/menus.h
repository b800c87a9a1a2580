#pragma once

#include "platform/gui/accelerator.h"
#include "platform/gui/menu.h"

// The commands of the ready-made menus. Those of PilihMenu1 are in FrameworkCommand (window.h).
inline constexpr int kLVMenu1_Tambah_Data = 15149;            ///< add
inline constexpr int kLVMenu1_Koreksi_Data = 15150;           ///< edit
inline constexpr int kLVMenu1_Hapus_Data = 15151;             ///< delete
inline constexpr int kReports_Cetak_Laporan_Tersebut = 15137; ///< print the report

/// The commands of Standard_Accelerator: add, edit, delete and pick.
enum StandardKey { kKeyTambah = 11864, kKeyKoreksi, kKeyHapus, kKeyPilih };

/// The menu that a right click on a control opens. The ready-made ones keep the language they were
/// made in.
class ContextMenu : public gui::Menu {
    Q_OBJECT

public:
    explicit ContextMenu(const std::vector<gui::MenuItem>& items = {}, QString name_sym = {})
        : Menu(items), name_sym_(std::move(name_sym)) {}

    /// The kind of menu; unless one was given, the name of its class (which needs Q_OBJECT).
    QString NameSym() const { return name_sym_.isEmpty() ? metaObject()->className() : name_sym_; }
    void NameSym(const QString& kind) { name_sym_ = kind; }

private:
    QString name_sym_;
};

// The kinds whose items a window greys before the menu opens.
inline constexpr char kLVMenu1[] = "LVMenu1";
inline constexpr char kPilihMenu1[] = "PilihMenu1";

/// The record commands of a list, in some combination. All are of the kind kLVMenu1.
class ListMenu : public ContextMenu {
public:
    /// Whether the list's own key for this record command should work. A menu made without commands
    /// forbids none.
    bool AllowsKey(int command) const;

protected:
    explicit ListMenu(const std::vector<int>& commands);

private:
    std::vector<int> commands_;
};

// clang-format off
struct LVMenu1 : ListMenu { LVMenu1(); };
struct LVMenuEmpty : ListMenu { LVMenuEmpty(); };
struct LVMenuHapus : ListMenu { LVMenuHapus(); };
struct LVMenuKoreksi : ListMenu { LVMenuKoreksi(); };
struct LVMenuKoreksiHapus : ListMenu { LVMenuKoreksiHapus(); };
struct LVMenuTambah : ListMenu { LVMenuTambah(); };
struct LVMenuTambahHapus : ListMenu { LVMenuTambahHapus(); };
struct LVMenuTambahKoreksi : ListMenu { LVMenuTambahKoreksi(); };

struct PilihMenu1 : ContextMenu { PilihMenu1(); };           ///< add or remove a selection (pilih: choose)
struct PilihMenuHapus1 : ContextMenu { PilihMenuHapus1(); }; ///< remove a selection
struct RepMenu1 : ContextMenu { RepMenu1(); };               ///< print a report

struct Numeric_Accelerator : gui::Accelerator { Numeric_Accelerator(); };   ///< the digits
struct Standard_Accelerator : gui::Accelerator { Standard_Accelerator(); }; ///< Ctrl+Insert, Enter, Delete, S
struct Tab_Accelerator : gui::Accelerator { Tab_Accelerator(); };           ///< Ctrl+N, Ctrl+P
// clang-format on
