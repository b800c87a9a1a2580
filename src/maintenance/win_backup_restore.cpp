#include "maintenance/win_backup_restore.h"

#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "foundation/rights.h"
#include "maintenance/backup_files.h"
#include "maintenance/books_snapshot.h"
#include "maintenance/file_steps.h"
#include "maintenance/indexes.h"
#include "maintenance/restore.h"
#include "maintenance/zip.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "ui/framework/images.h"
#include "ui/framework/wait_boxes.h"

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr int kLongestFileName = 255;

std::vector<gui::MenuItem> BackupMenu(int first_id, const char* restore, const char* copy,
                                      const char* erase) {
    return {{first_id + kBrowserRestore, restore},
            {first_id + kBrowserCopyFile, copy},
            gui::kSeparator,
            {first_id + kBrowserHapusFile, erase}};
}

std::vector<gui::ServerField> BackupFields() {
    using Type = Value::Type;
    return {{"NAMAFILE", Type::Text, 20},   {"TANGGAL", Type::Text, 30},
            {"UKURAN", Type::Text, 20},     {"KETERANGAN", Type::Text, 50},
            {"SISTEMBACK", Type::Logic, 1}, {"STORED_NAME", Type::Text, kLongestFileName}};
}

std::vector<gui::DataColumn> BackupColumns() {
    return {gui::AutoNumberColumn("AUTONO", "No.", 40, ". "),
            {"NAMAFILE", Tr("NAMA FILE", "FILE NAME"), 120},
            {"TANGGAL", Tr("TANGGAL", "FILE DATE"), 150, Qt::AlignCenter},
            {"UKURAN", Tr("UKURAN", "SIZE"), 80, Qt::AlignRight},
            {"KETERANGAN", Tr("KETERANGAN", "DESCRIPTION"), 350}};
}

} // namespace

MenuBackupRestoreInd::MenuBackupRestoreInd()
    : ContextMenu(BackupMenu(kFirstID, "&Restore File Backup tersebut, Timpa Seluruh Data Anda Saat ini",
                             "&Copy File Backup tersebut ke Lokasi lain", "&Hapus File Backup tersebut")) {}

MenuBackupRestoreEng::MenuBackupRestoreEng()
    : ContextMenu(BackupMenu(kFirstID, "&Restore This Backup File, Overwrite Whole Your Current Data",
                             "&Copy This Backup File to Other Location", "&Delete This Backup File")) {}

BFileBackup::BFileBackup(QWidget* parent) : BBrowser(parent), oBDataServer(BackupFields()) {
    Font(gui::Font{"Verdana", 8});
    CaptionFont(gui::Bold("Verdana", 8));
    CaptionAlignment(Qt::AlignCenter);
    CaptionHeight(25);
    RowHeight(23);
    GridInEmptyArea = true;
    EnableInactiveSelection(Qt::black, {192, 192, 192});
    ColorConditions = {{.holds = [](const gui::ServerRow& row) { return row["SISTEMBACK"].AsLogic(); },
                        .foreground = Qt::black,
                        .background = {200, 191, 231}}};
    KeyCommands = {{Qt::Key_Down, [this] { return BrowserCekNextRecord(); }},
                   {Qt::Key_Up, [this] { return BrowserCekPrevRecord(); }}};
    if (LanguageGet() == kEnglish)
        SetContextMenu(std::make_unique<MenuBackupRestoreEng>());
    else
        SetContextMenu(std::make_unique<MenuBackupRestoreInd>());
    ContextMenuArea = MenuArea::Rows;
    Use(oBDataServer, BackupColumns());
}

void BFileBackup::ServerInit() {
    WinSearching searching(Owner());
    searching.Show();
    const gui::SuspendedNotification quiet(oBDataServer);
    oBDataServer.Zap();
    // Not VODir: its listings know only the day, and the list shows when each backup was written.
    std::vector<sys::FileInfo> files = sys::FindFiles(sys::JoinPath(Ret_Dir_Back(), "*.zip"));
    std::erase_if(files, [](const sys::FileInfo& file) {
        return !VODirIsValidFileAttrib(kAttrNormal, file.attributes);
    });
    std::ranges::sort(files, {}, [](const sys::FileInfo& file) { return file.name.toUpper(); });
    for (const sys::FileInfo& file : files) {
        const QDateTime written = file.modified.toLocalTime();
        oBDataServer.Append({file.name, Date(written.date()).ToText() + " " + written.toString(u"HH:mm:ss"),
                             Transform((file.size + kKilobyte - 1) / kKilobyte, u"999,999 KB")});
        oBDataServer.FieldPut("STORED_NAME", file.name);
        CheckFileName(file.name.section(u'.', 0, 0));
    }
    oBDataServer.GoTop();
    searching.EndDialog();
}

void BFileBackup::CheckFileName(const QString& base_name) {
    const BackupDescription description = DescribeBackup(base_name);
    oBDataServer.FieldPut("KETERANGAN", description.text);
    oBDataServer.FieldPut("SISTEMBACK", description.bySystem);
}

QString BFileBackup::SelectedPath() const {
    if (oBDataServer.Eof())
        return {};
    return sys::JoinPath(Ret_Dir_Back(), RTrim(oBDataServer.FieldGet("STORED_NAME").AsText()));
}

WinBackupRestore::WinBackupRestore(QWidget* owner)
    : DialogWindow(owner, {"WinBackupRestore", 514, 285, "Backup / Restore Data"}) {
    setWindowIcon(NamedIcon("Icon_Zip"));
    oCCButtonBackup.NamedBitmaps("BmpDocument");
}

void WinBackupRestore::PostInit() {
    DialogWindow::PostInit();
    DirMake_NoExist(this, Ret_Dir_Back());
    oDCDirectory.Caption(sys::Shown(VODirDisplayName(VORetFullPath(Ret_Dir_Back()))));
    backup_name_ = DailyBackupName();
    oCCButtonBackup.Captions("Backup (File: " + backup_name_ + ")");
    PostInitEx();
    oCCButtonBackup.Enable(backup_allowed_);
}

void WinBackupRestore::PostInitEx() {
    backup_allowed_ = CheckSecurity(this, ActiveRightsGet(), Right::BackupData, false);
    restore_allowed_ = CheckSecurity(this, ActiveRightsGet(), Right::RestoreData, false);
}

void WinBackupRestore::MenuCommand(int id, Control* source) {
    const int first_id =
        id < MenuBackupRestoreEng::kFirstID ? MenuBackupRestoreInd::kFirstID : MenuBackupRestoreEng::kFirstID;
    switch (id - first_id) {
        case kBrowserRestore: return BrowserRestore();
        case kBrowserCopyFile: return BrowserCopyFile();
        case kBrowserHapusFile: return BrowserHapus();
        default: return DialogWindow::MenuCommand(id, source);
    }
}

bool WinBackupRestore::ButtonBackup() {
    const bool done =
        BackupBooks(this, sys::JoinPath(Ret_Dir_Back(), backup_name_), ListDBFilesGet(), Ret_Dir_DB());
    if (done)
        oDCBBrowser1.ServerInit();
    return done;
}

void WinBackupRestore::BrowserRestore() {
    const QString archive = oDCBBrowser1.SelectedPath();
    if (archive.isEmpty() || !restore_allowed_ ||
        !BoxAsk(
            this, "Restore",
            Tr("Proses ini akan memanggil kembali seluruh file data anda dari file backup yang dipilih.\r\n"
               "Transaksi yang disimpan di komputer mana pun sejak backup ini hilang, dan nomornya "
               "dipakai lagi untuk transaksi berikutnya.\r\n"
               "Ini akan menimpa seluruh data anda saat ini, anda yakin ?",
               "This process will restore all of your data from selected backup file.\r\n"
               "The sales that any computer stored since this backup are lost, and their numbers are "
               "given again to the next sales.\r\n"
               "This will overwrite all of your current data, are you sure ?")))
        return;

    const RestoreWorkers workers{std::bind_front(BackupBooks, this), std::bind_front(ZipUncompress, this),
                                 [this] { Indexes_Create(this, false, true, true); }};
    const RestoreReport report = RestoreData(this, archive, workers);
    if (report.outcome == RestoreOutcome::Failed)
        tables_were_closed_ = true;
    if (report.outcome != RestoreOutcome::Restored)
        return;
    const QString left_out = LeftOutText(report.leftOut);
    BoxInfo(this, Tr("Berhasil Restore", "Restore Succesfully"),
            Tr("Data anda berhasil dipanggil kembali, aplikasi ini akan ditutup.\r\n"
               "Silahkan buka kembali aplikasi ini.",
               "Your data have being restored, this application will be closed.\r\n"
               "Please reopen this application.") +
                (left_out.isEmpty() ? "" : "\r\n\r\n" + left_out));
    VOQuit();
}

void WinBackupRestore::BrowserCopyFile() {
    const QString archive = oDCBBrowser1.SelectedPath();
    if (archive.isEmpty())
        return;
    const QString folder = VODirectoryPicker(this, Tr("Pilih folder-nya", "Select destination folder"), {});
    if (folder.isEmpty())
        return;
    const QString copy = sys::JoinPath(folder, sys::FileNameOf(archive));
    if (!sys::IsSameFile(archive, copy) && (!VOFile(copy) || AskOverwrite(this, copy)))
        CopyPatiently(this, archive, copy, 1);
}

void WinBackupRestore::BrowserHapus() {
    const QString archive = oDCBBrowser1.SelectedPath();
    if (!archive.isEmpty() &&
        BoxAsk(this, Tr("Pasti ?", "Sure ?"),
               Tr("Apakah anda ingin menghapus file backup ini ?",
                  "Are you sure to delete this backup file ?")) &&
        VOFErase(this, archive))
        oDCBBrowser1.oBDataServer.Delete();
}
