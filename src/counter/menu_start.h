#pragma once

#include "platform/gui/menu.h"

/// The ids of the main menu's entries.
enum MainMenuItem {
    kMenuUserProfile = 26812,
    kMenuDataMaintain = 26814,
    kMenuCreateIndexes,
    kMenuPerbaikiDatabase = 26817,
    kMenuBackupRestore,
    kMenuMataUangKurs = 26820,
    kMenuKonfigurasi,
    kMenuSetTanggal = 26823,
    kMenuResetTanggal,
    kMenuHapusData = 26826,
    kMenuCetak = 26828,
    kMenuCetakNota,
    kMenuCetakRincian,
    kMenuCetakRincianBatal,
    kMenuCetakTotal,
    kMenuCetakLaporanKas,
    kMenuCetakLaporanKasPerUser,
    kMenuExportRincian = 26836,
    kMenuCetakDesign,
    kMenuDesignNota,
    kMenuDesignRincian,
    kMenuDesignRincianBatal,
    kMenuDesignTotal,
    kMenuDesignLaporanKas,
    kMenuDesignLaporanKasPerUser,
    kMenuOpenDrawer = 26845,
    kMenuIsiKasAwal,
    kMenuIsiCatatan = 26848,
    kMenuLogoff = 26850,
    kMenuAbout = 26852,
};

/// The main menu in the current language, with every entry enabled.
class MenuStart : public gui::Menu {
public:
    explicit MenuStart(QWidget* owner = nullptr);
};

/// The menu as it is shown: what the logged-in user cannot do at this moment is grey.
class MenuStartEx : public MenuStart {
public:
    /// `reopened`: the counter shows a saved transaction.
    MenuStartEx(QWidget* owner, bool reopened);
};

/// Whether the user may keep the currencies or their rates. Shows nothing.
bool IsSetupListEnable(QObject* owner);
