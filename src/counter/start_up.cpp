#include "counter/start_up.h"

#include "admin/win_login.h"
#include "data/index_definitions.h"
#include "data/restore_claim.h"
#include "data/sale_journal.h"
#include "data/shared_tables.h"
#include "data/tables.h"
#include "foundation/boxes.h"
#include "foundation/directories.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "foundation/system_info.h"
#include "maintenance/backup_files.h"
#include "maintenance/books_snapshot.h"
#include "maintenance/database_check.h"
#include "maintenance/indexes.h"
#include "maintenance/restore.h"
#include "maintenance/win_db_new.h"
#include "maintenance/win_hapus_data.h"
#include "maintenance/zip.h"
#include "platform/report/printing_device.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/volume.h"
#include "ui/framework/app_folders.h"
#include "ui/framework/win_process.h"

namespace {

constexpr qint64 kLeastFreeBytes = 300'000'000;
constexpr qint64 kMegabyte = 1024 * 1024;

QString start_up_data_folder;

void CheckComputerDate(QWidget* owner) {
    if (sys::Today() >= Date(2000, 1, 1))
        return;
    BoxError(owner, Tr("Tanggal Komputer anda tidak up-to-date !\r\n"
                       "Mohon verifikasi Tanggal/Jam Komputer anda via Control Panel !",
                       "Your computer date/time was not up-to-date !\r\n"
                       "Please verify your Computer Date/Time via Control Panel !"));
}

/// Refuses a data folder on a share mounted to keep its byte-range locks on this computer: the books'
/// holds and record locks would then keep no other computer out.
bool CheckDataFolderLocks(QWidget* owner) {
    const auto local = sys::LocksKeptLocally(Ret_Dir_DB());
    if (!local)
        return true;
    const QString mount = local->type.startsWith("nfs") ? Tr("dengan local_lock=none", "with local_lock=none")
                                                        : Tr("tanpa nobrl", "without nobrl");
    BoxError(
        owner,
        Tr("Folder data %1 ada di share %2 (%3, %4) yang tidak meneruskan kunci ke komputer lain: "
           "komputer lain bisa mengubah data yang sama pada saat yang sama.\r\n"
           "Mount share itu %5, lalu jalankan program lagi. Program berhenti.",
           "The data folder %1 lies on the share %2 (%3, %4), which keeps no locks between computers: "
           "another computer could change the same data at the same time.\r\n"
           "Mount that share %5, then start the program again. The program ends.")
            .arg(sys::Shown(Ret_Dir_DB()), sys::Shown(local->mountPoint), local->type, local->option, mount));
    return false;
}

/// The failure marker and the safety backup of a restore whose books are in place. Beside the marker nothing
/// sound goes on; without it the copy is only left over, and the next start removes it.
bool DropRestoreLeftovers(QWidget* owner) {
    if (!EraseOrAsk(owner, kStartStep.Text(), Ret_File_SystemFailed(), kEndsTriedAgain.Text()))
        return false;
    std::ignore = EraseOrAsk(owner, kStartStep.Text(), Ret_File_BackupTemp(),
                             Tr("program jalan terus, dan start berikutnya menghapus file ini.",
                                "the program goes on, and its next start removes this file."));
    return true;
}

} // namespace

bool SystemInitialize(WinProcess& process) {
    // Two modal windows of one owner would fight over the focus, so the box owns what opens over it.
    QWidget* owner = &process;
    IsValidRegionalSet(owner);
    SystemCheckSpace(owner);
    CheckComputerDate(owner);
    SystemInitSettingPost(owner);
    if (!CheckDataFolderLocks(owner))
        return false;
    // Until the start is done with the books, no restore begins.
    const auto restore_kept_out = AwaitStoppedOrRunningRestore(owner);
    if (!restore_kept_out)
        return false;
    // What a backup, restore or copy that was stopped left half written or set aside.
    for (const QString& folder : {Ret_Dir_DB(), Ret_Dir_Back()})
        sys::RemoveUnfinishedFiles(folder);
    RemoveStoppedSnapshots();
    RemoveLeftSafetyCopy();
    DropSavedUsers();
    // A printout that was being saved as a PDF when the program was stopped.
    sys::RemoveUnfinishedFiles(report::PrintoutsFolder());
    // The recovery first: a data folder that is not there may be a share not reached yet, not a new one.
    if (!CheckSystemStatus(owner))
        return false;
    SystemCreateNewDB(owner);
    if (!SystemValidateDB(owner, false))
        return false;
    // Only now: both of those may bring tables back.
    SystemInitializeFiles(process);
    PutBackThenClear(owner);
    return true;
}

void PutBackThenClear(QWidget* owner) {
    // A stopped change's journal names the records that the clearing renumbers. A sale that another
    // computer is changing is its own business, and the clearing waits for a later start.
    if (PutBackStoppedChanges(owner, BusyJournals::Left))
        AutoHapusData(owner);
}

void SystemCheckSpace(QWidget* owner) {
    const auto space = sys::Disk().Space(Dir_Current_Get());
    if (!space || space->free >= kLeastFreeBytes)
        return;
    const QString text = Tr("Sisa space harddisk anda tidak mencukupi (%1MB)\r\n"
                            "Minimum harus tersedia 500MB\r\n"
                            "Hal ini bisa menimbulkan masalah-masalah yang lain !",
                            "Your harddisk space was not enough (%1MB)\r\n"
                            "Minimum requirement 500MB\r\n"
                            "Just remind you might have strange problem occured !");
    BoxWarning(owner, Tr("Space tidak cukup", "Space not enough"),
               sys::Shown(Dir_Current_Get()) + "\r\n" + text.arg((space->free + kMegabyte - 1) / kMegabyte));
}

void SystemInitSettingPost(QWidget* owner) {
    ResetFolders();
    AliasSecuriSet(kSecuri.Alias());
    start_up_data_folder = Dir_DB_Get();
    CheckAppDir(owner);
}

void SystemCreateNewDB(QWidget* owner) {
    if (DirExist(Ret_Dir_DB()))
        return;
    WinDBNew window(owner);
    window.DirDB(Ret_Dir_DB());
    for (auto& table : NewDatabaseTables())
        window.AddNewDBTable(std::move(table));
    window.Show();
}

void SystemInitializeFiles(WinProcess& process) {
    process.ShowInfo("Initialize files...");
    ListDBFilesSet(VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles)));
}

bool CheckSystemStatus(QWidget* owner) {
    if (!VOFile(Ret_File_SystemFailed()))
        return true;
    const auto due = IsSafetyBackupDue();
    if (!due) {
        BoxError(owner,
                 Tr("Restore data sebelumnya tidak selesai, tetapi tidak bisa diketahui apakah data harus "
                    "dikembalikan dari backup pengaman:\r\n%1\r\nBackup pengaman disimpan di %2. Pastikan "
                    "folder data bisa dicapai, lalu jalankan program lagi. Program berhenti.",
                    "An earlier restore did not end, and it cannot be told whether its safety backup "
                    "must bring the books back:\r\n%1\r\nThe safety backup is kept in %2. Make sure that "
                    "the data folder can be reached, then start the program again. The program ends.")
                     .arg(NamedFailure(due.Error()), sys::Shown(Ret_File_BackupTemp())));
        return false;
    }
    // A restore that stopped before its erase left the books as they were, and others may have worked since.
    if (!*due)
        return DropRestoreLeftovers(owner);
    BoxWarning(owner, Tr("Perbaikan", "Recovery"),
               Tr("Sistem menemukan bahwa operasi exclusive sebelumnya gagal, "
                  "Sistem akan mencoba restore data backup ...",
                  "System found out previous exclusive operation was failed, "
                  "System will try to restore backup data ..."));
    if (!PutSafetyBackupBack(owner, std::bind_front(ZipUncompress, owner)))
        return false;
    const bool erased = CheckSystemDeleteIndexes(owner);
    CloseAllDB();
    // The markers stay, and the next start puts the safety backup back again.
    if (!erased)
        return false;
    // The data folder's marker first, so that no computer waits for a recovery that is done; then this
    // one's: left behind without its copy, it would stop every later start.
    std::ignore = DropStoppedRestoreMark(Ret_Dir_DB());
    if (!DropRestoreLeftovers(owner))
        return false;
    BoxInfo(owner, Tr("Berhasil", "Successfully"),
            Tr("Data Backup berhasil di-restore ...", "Backup Data was restored successfully ..."));
    return true;
}

bool CheckSystemDeleteIndexes(QWidget* owner) {
    return std::ranges::all_of(Indexes_Files(), [owner](const QString& alias) {
        return EraseIndexFile(owner, alias, kStartStep.Text(), kEndsTriedAgain.Text());
    });
}

bool CheckStartUpDataFolder(QWidget* owner) {
    if (Dir_DB_Get() == start_up_data_folder)
        return true;
    BoxError(owner, Tr("Anda tidak dapat memproses module tersebut, TEMPORALY system status !",
                       "You cannot access this module in TEMPORALY System Status !"));
    return false;
}

bool OpenLogin(QWidget* owner, bool read_only) {
    WinLogin window(owner);
    window.oDCNamaUser.ReadOnly(read_only);
    window.Show();
    return window.Login;
}
