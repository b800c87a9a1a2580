#include "counter/menu_start.h"

#include "counter/counted_lines.h"
#include "data/db_kontro.h"
#include "data/user_accounts.h"
#include "foundation/globals.h"

namespace {

using gui::kSeparator;
using Items = std::vector<gui::MenuItem>;

Items MaintenanceItems() {
    return {
        {kMenuCreateIndexes, Tr("Buat File Indexes", "Create Indexes")},
        kSeparator,
        {kMenuPerbaikiDatabase, Tr("Perbaiki Database", "Repair Database")},
        {kMenuBackupRestore, Tr("Backup atau Restore Data", "Backup or Restore Data")},
    };
}

Items PrintItems() {
    return {
        {kMenuCetakNota, Tr("Cetak Nota", "Print Receipt")},
        {kMenuCetakRincian, Tr("Cetak Rincian Transaksi", "Print Transaction Detail")},
        {kMenuCetakRincianBatal, Tr("Cetak Rincian Transaksi Batal", "Print Canceled Transaction Detail")},
        {kMenuCetakTotal, Tr("Cetak Total Transaksi", "Print Total Transaction")},
        {kMenuCetakLaporanKas, Tr("Cetak Laporan Kas", "Print Cash Flow")},
        {kMenuCetakLaporanKasPerUser, Tr("Cetak Laporan Kas Per User", "Print Cash Flow Per User")},
        kSeparator,
        {kMenuExportRincian, Tr("Export Rincian Ke Excel", "Export Transaction Detail to Excel")},
    };
}

Items DesignItems() {
    return {
        {kMenuDesignNota, Tr("Design Nota", "Design Receipt")},
        {kMenuDesignRincian, Tr("Design Laporan Rincian Transaksi", "Design Transaction Detail Report")},
        {kMenuDesignRincianBatal,
         Tr("Design Laporan Rincian Transaksi Batal", "Design Canceled Transaction Detail Report")},
        {kMenuDesignTotal, Tr("Design Laporan Total Transaksi", "Design Transaction Summary Report")},
        {kMenuDesignLaporanKas, Tr("Design Laporan Kas", "Design Cash Flow Report")},
        {kMenuDesignLaporanKasPerUser, Tr("Design Laporan Kas Per User", "Design Cash Flow Report Per User")},
    };
}

Items MainItems() {
    return {
        {kMenuUserProfile, "User Profile"},
        kSeparator,
        {kMenuDataMaintain, "Data Maintain", MaintenanceItems()},
        kSeparator,
        {kMenuMataUangKurs, Tr("Mata Uang - Kurs", "Currencies - Exchange Rates")},
        {kMenuKonfigurasi, Tr("Konfigurasi", "Configuration")},
        kSeparator,
        {kMenuSetTanggal, Tr("Set Tanggal Transaksi", "Set Transaction Date")},
        {kMenuResetTanggal, Tr("Reset Tanggal Transaksi", "Reset Transaction Date")},
        kSeparator,
        {kMenuHapusData, Tr("Hapus Data", "Clear Data")},
        kSeparator,
        {kMenuCetak, Tr("Cetak", "Print"), PrintItems()},
        {kMenuCetakDesign, Tr("Design Laporan", "Report Design"), DesignItems()},
        kSeparator,
        {kMenuOpenDrawer, Tr("Buka Cash Drawer", "Open Cash Drawer")},
        {kMenuIsiKasAwal, Tr("Isi Kas Awal", "Entry Beginning Balance of Cash")},
        kSeparator,
        {kMenuIsiCatatan, Tr("Isi Catatan", "Remarks Entry")},
        kSeparator,
        {kMenuLogoff, "Logoff"},
        kSeparator,
        {kMenuAbout, "About " + ApplicationNameGet()},
    };
}

bool May(Right right) {
    return CheckSecurity(nullptr, ActiveRightsGet(), right, false);
}

} // namespace

MenuStart::MenuStart(QWidget* owner) : Menu(MainItems(), owner) {}

MenuStartEx::MenuStartEx(QWidget* owner, bool reopened) : MenuStart(owner) {
    const bool prints = May(Right::Cetak), designs = May(Right::CetakDesign);
    // Where another computer's latch kept them out, the lists may be asked for: they ask again.
    const bool lists_transactions = prints && HasTransactions().ValueOr(true);
    const bool date_moved = DBKontroGet().dAktif != DBKontroGet().dAktifEx;
    const std::pair<MainMenuItem, bool> states[] = {
        {kMenuUserProfile, May(Right::UserProfile)},
        {kMenuCreateIndexes, May(Right::CreateIndexes)},
        {kMenuPerbaikiDatabase, May(Right::PerbaikiDatabase)},
        {kMenuBackupRestore, May(Right::BackupData) || May(Right::RestoreData)},
        {kMenuMataUangKurs, IsSetupListEnable(owner)},
        {kMenuKonfigurasi, May(Right::Konfigurasi)},
        {kMenuSetTanggal, May(Right::Konfigurasi)},
        {kMenuResetTanggal, May(Right::Konfigurasi) && date_moved},
        {kMenuHapusData, May(Right::HapusData)},
        {kMenuCetakNota, prints && reopened},
        {kMenuCetakRincian, lists_transactions},
        {kMenuCetakRincianBatal, lists_transactions},
        {kMenuCetakTotal, lists_transactions},
        {kMenuCetakLaporanKas, prints},
        {kMenuCetakLaporanKasPerUser, prints && !IsShowOnlyUser()},
        {kMenuExportRincian, prints},
        {kMenuDesignNota, designs},
        {kMenuDesignRincian, designs},
        {kMenuDesignRincianBatal, designs},
        {kMenuDesignTotal, designs},
        {kMenuDesignLaporanKas, designs},
        {kMenuDesignLaporanKasPerUser, designs && !IsShowOnlyUser()},
        {kMenuIsiKasAwal, May(Right::KasAwal)},
    };
    for (const auto& [id, enabled] : states)
        EnDisableItem(id, enabled);
}

bool IsSetupListEnable(QObject* owner) {
    return CheckSecurityEx(owner, ActiveRightsGet(), {Right::MataUang, Right::KursMataUang}, false);
}
