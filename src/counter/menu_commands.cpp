#include "counter/menu_commands.h"

#include <QApplication>

#include "admin/win_security.h"
#include "admin/win_sistem_konfigurasi.h"
#include "counter/menu_reports.h"
#include "counter/menu_start.h"
#include "counter/receipt.h"
#include "counter/start_up.h"
#include "counter/win_help_about.h"
#include "counter/win_start.h"
#include "currency/rate_board.h"
#include "currency/win_kas_awal.h"
#include "currency/win_mata_uang_kurs.h"
#include "data/db_kontro.h"
#include "data/open.h"
#include "data/restore_claim.h"
#include "data/shared_tables.h"
#include "data/table_access.h"
#include "data/user_accounts.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "maintenance/indexes.h"
#include "maintenance/win_backup_restore.h"
#include "maintenance/win_hapus_data.h"
#include "maintenance/win_repair_db.h"
#include "platform/system/files.h"
#include "reports/rp3_setup.h"

namespace {

// The commands. The table below tests their rights, and tidies up after them.

/// After a step on the whole books, whose work stays done whatever follows. Without the tables the counter
/// can do nothing, so a No to waiting for one ends the program, and the question says what is kept.
void ReopenTables(WinStart& window, const QString& kept) {
    const OpenRefusalKeeps keeps(kept);
    if (!DBSecuriOpen() || !DBSharedOpen(&window))
        VOQuit();
}

void Menu_UserProfile(WinStart& window) {
    WinSecurity users(&window);
    users.refreshUserLogin = [&] { window.RefreshUserLogin(false); };
    users.Show();
}

void Menu_CreateIndexes(WinStart& window) {
    if (Indexes_CreateAlone(&window))
        ReopenTables(window, Tr("indeks yang dibuat tetap ada", "the indexes built stay"));
    else
        ReopenTables(window, Tr("tidak ada indeks yang dibuat", "no index is built"));
}

void Menu_PerbaikiDatabase(WinStart& window) {
    RepairDatabase(&window);
    ReopenTables(window, Tr("yang diperbaiki tetap diperbaiki", "what was repaired stays repaired"));
}

void Menu_BackupRestore(WinStart& window) {
    if (!CheckStartUpDataFolder(&window) ||
        !CheckSecurityEx(&window, ActiveRightsGet(), {Right::BackupData, Right::RestoreData}, true))
        return;
    WinBackupRestore backups(&window);
    backups.Show();
    if (backups.TablesWereClosed() && window.liEditRecord > 0)
        window.ButtonNew();
}

void Menu_HapusData(WinStart& window) {
    HapusData(&window);
}

void Menu_MataUangKurs(WinStart& window) {
    if (!IsSetupListEnable(&window))
        return;
    WinMataUangKurs(&window).Show();
    window.RefreshMataUang();
}

void Menu_Konfigurasi(WinStart& window) {
    // Shared, so that the window keeps no other computer from the settings while it is up. Another computer
    // may have them alone (its clearing, say): No leaves them to it.
    const bool was_open = IsOpened(kKontro);
    if (!was_open) {
        const OpenRefusalDrops drops(Tr("konfigurasi tidak dibuka.", "the configuration is not opened."));
        if (!DBKontroOpen())
            return;
    }
    WinSistemKonfigurasi dialog(&window);
    dialog.refreshKonfigurasi = [&] {
        DBKontroGet().LoadData(); // The window shows this copy, not the record.
        window.RefreshKonfigurasi();
    };
    dialog.Show();
    if (!was_open)
        DBKontroClose();
    DBKontroGet().LoadData();
}

void Menu_CetakNota(WinStart& window) {
    if (window.liEditRecord == 0)
        return;
    const WinStart::Busy busy(window);
    if (!GotoOrAsk(kTransa, window.liEditRecord, Tr("nota tidak dicetak.", "the receipt is not printed.")))
        return;
    CetakNota(&window, false);
}

/// The command that opens a layout of the report folder in the designer.
std::function<void(WinStart&)> Design(const char* dictionary, const char* layout) {
    return [=](WinStart& window) {
        RP3Setup(&window, dictionary, sys::JoinPath(Ret_Dir_Report(), layout), Ret_Dir_DB());
    };
}

const auto Menu_DesignNota = Design("RP3REP01.DIC", "Form Transaksi.rp3");
const auto Menu_DesignRincian = Design("RP3REP02.DIC", "Form Rincian Transaksi.rp3");
const auto Menu_DesignRincianBatal = Design("RP3REP03.DIC", "Form Rincian Transaksi Batal.rp3");
const auto Menu_DesignTotal = Design("RP3REP04.DIC", "Form Total Transaksi.rp3");
const auto Menu_DesignLaporanKas = Design("RP3REP05.DIC", "Form Laporan Kas.rp3");
const auto Menu_DesignLaporanKasPerUser = Design("RP3REP05.DIC", "Form Laporan Kas Per User.rp3");

void Menu_OpenDrawer(WinStart& window) {
    // The drawer may keep the program busy for seconds, and the menu closed just now must not stay drawn.
    window.repaint();
    DBKontroGet().OpenDrawer();
}

void Menu_IsiKasAwal(WinStart& window) {
    WinKasAwal(&window).Show();
}

void Menu_About(WinStart& window) {
    WinHelpAboutVQ(&window).Show();
}

// The routing

/// What surrounds a command.
enum class Frame {
    None,
    /// The idle board is held off. Should the transaction date change, a new transaction begins.
    Busy,
    /// The same for a command that closes the working tables: a reopened transaction is dropped as well, for
    /// its locks are gone and its record numbers may now be another's.
    ClosesTables,
};

struct Route {
    MainMenuItem id;
    Frame frame;
    /// The user needs one of these, if there are any.
    std::initializer_list<Right> rights;
    std::function<void(WinStart&)> run;
};

const Route kRoutes[] = {
    {kMenuUserProfile, Frame::Busy, {Right::UserProfile}, Menu_UserProfile},
    {kMenuCreateIndexes, Frame::ClosesTables, {Right::CreateIndexes}, Menu_CreateIndexes},
    {kMenuPerbaikiDatabase, Frame::ClosesTables, {Right::PerbaikiDatabase}, Menu_PerbaikiDatabase},
    {kMenuBackupRestore, Frame::Busy, {}, Menu_BackupRestore},
    {kMenuMataUangKurs, Frame::Busy, {}, Menu_MataUangKurs},
    {kMenuKonfigurasi, Frame::Busy, {Right::Konfigurasi}, Menu_Konfigurasi},
    {kMenuSetTanggal, Frame::None, {}, &WinStart::Menu_SetTanggal},
    {kMenuResetTanggal, Frame::None, {}, &WinStart::Menu_ResetTanggal},
    {kMenuHapusData, Frame::ClosesTables, {Right::HapusData}, Menu_HapusData},
    {kMenuCetakNota, Frame::None, {}, Menu_CetakNota},
    {kMenuCetakRincian, Frame::Busy, {}, Menu_CetakRincian},
    {kMenuCetakRincianBatal, Frame::Busy, {}, Menu_CetakRincianBatal},
    {kMenuCetakTotal, Frame::Busy, {}, Menu_CetakTotal},
    {kMenuCetakLaporanKas, Frame::Busy, {}, Menu_CetakLaporanKas},
    {kMenuCetakLaporanKasPerUser, Frame::Busy, {}, Menu_CetakLaporanKasPerUser},
    {kMenuExportRincian, Frame::Busy, {}, Menu_ExportRincian},
    {kMenuDesignNota, Frame::None, {}, Menu_DesignNota},
    {kMenuDesignRincian, Frame::None, {}, Menu_DesignRincian},
    {kMenuDesignRincianBatal, Frame::None, {}, Menu_DesignRincianBatal},
    {kMenuDesignTotal, Frame::None, {}, Menu_DesignTotal},
    {kMenuDesignLaporanKas, Frame::None, {}, Menu_DesignLaporanKas},
    {kMenuDesignLaporanKasPerUser, Frame::None, {}, Menu_DesignLaporanKasPerUser},
    {kMenuOpenDrawer, Frame::None, {}, Menu_OpenDrawer},
    {kMenuIsiKasAwal, Frame::None, {Right::KasAwal}, Menu_IsiKasAwal},
    {kMenuIsiCatatan, Frame::None, {}, &WinStart::ButtonIsiCatatan},
    {kMenuLogoff, Frame::Busy, {}, [](WinStart& window) { Menu_Logoff(window, false); }},
    {kMenuAbout, Frame::Busy, {}, Menu_About},
};

bool RunIfAllowed(WinStart& window, const Route& route) {
    if (!std::empty(route.rights) && !CheckSecurityEx(&window, ActiveRightsGet(), route.rights, true))
        return false;
    route.run(window);
    return true;
}

void RunInFrame(WinStart& window, const Route& route) {
    const WinStart::Busy busy(window);
    const Date date_before = DBKontroGet().dAktif;
    // What works on the whole books waits for another computer's restore, as a sale does, and keeps one from
    // beginning until it is done.
    std::unique_ptr<RestoreKeptOut> restore_kept_out;
    if (route.frame == Frame::ClosesTables &&
        !(restore_kept_out = KeepRestoreOut(&window, Ret_Dir_DB(),
                                            Tr("perintah ini tidak dijalankan.", "this is not done."))))
        return;
    if (!RunIfAllowed(window, route))
        return;
    const bool date_changed = DBKontroGet().dAktif != date_before;
    if (date_changed)
        KursBoardGet().LoadData();
    if (date_changed || (route.frame == Frame::ClosesTables && window.liEditRecord > 0))
        window.ButtonNew();
}

} // namespace

void RunMainMenuCommand(WinStart& window, int id) {
    const auto route = std::ranges::find(kRoutes, id, &Route::id);
    if (route == std::end(kRoutes))
        return;
    if (route->frame == Frame::None)
        RunIfAllowed(window, *route);
    else
        RunInFrame(window, *route);
}

void Menu_Logoff(WinStart& window, bool read_only) {
    const QPointer in_front = QApplication::activeWindow();
    if (!OpenLogin(&window, read_only))
        VOQuit();
    window.RefreshUserLogin();
    if (in_front)
        in_front->activateWindow();
    if (window.liEditRecord <= 0)
        return;
    // The sale shown is left only to a user who may see it; kept out, it cannot be told, so it goes.
    const Status read = GotoOrAsk(kTransa, window.liEditRecord,
                                  Tr("transaksi yang tampil ditutup, tidak dibaca ulang.",
                                     "the transaction shown is closed, not read again."));
    if (!read || !VOCheckUserProtect(kTransa))
        window.ButtonNew();
}
