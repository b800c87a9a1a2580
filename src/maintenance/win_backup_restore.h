#pragma once

#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/b_array_server.h"
#include "ui/lists/b_browser.h"

/// The commands on a backup. Each language's menu adds its own first id.
enum BackupCommand { kBrowserRestore = 1, kBrowserCopyFile = 2, kBrowserHapusFile = 4 };

struct MenuBackupRestoreInd : ContextMenu {
    static constexpr int kFirstID = 2096;
    MenuBackupRestoreInd();
};

struct MenuBackupRestoreEng : ContextMenu {
    static constexpr int kFirstID = 2110;
    MenuBackupRestoreEng();
};

/// The archives of the backup folder.
class BFileBackup : public BBrowser {
public:
    explicit BFileBackup(QWidget* parent);

    /// Reads the folder.
    void ServerInit();
    /// Describes the current row by this name.
    void CheckFileName(const QString& base_name);
    /// The current row's file; empty when there is none.
    QString SelectedPath() const;

    bool BrowserCekNextRecord() const { return CurrentRow() != LastRecNo(); }
    bool BrowserCekPrevRecord() const { return CurrentRow() != 1; }

    BArrayServer oBDataServer;
};

/// Makes, restores, copies and deletes backups. A completed restore ends the program.
class WinBackupRestore : public DialogWindow {
public:
    explicit WinBackupRestore(QWidget* owner);

    bool ButtonBackup();
    void BrowserRestore();
    void BrowserCopyFile();
    void BrowserHapus();
    void MenuCommand(int id, Control* source) override;

    /// True after a restore that failed: record numbers and locks of the working tables are gone.
    bool TablesWereClosed() const { return tables_were_closed_; }

    GroupBox& oDCFrame = Add<GroupBox>({"Frame", {2, 19, 510, 35}});
    FixedText& oDCHeader = Add<FixedText>({"Header",
                                           {2, 2, 510, 17},
                                           "B A C K U P   /   R E S T O R E   D A T A",
                                           {{"Courier New", 8}, Qt::blue, Qt::white, Qt::AlignCenter}});
    FixedText& oDCDirectoryText =
        Add<FixedText>({"DirectoryText", {16, 32, 74, 12}, {"Lokasi File Backup :", "File Backup Locate :"}});
    FixedText& oDCDirectory =
        Add<FixedText>({"Directory", {90, 32, 408, 12}, {}, {{}, Qt::black, {196, 255, 196}}});
    BFileBackup& oDCBBrowser1 = Add<BFileBackup>({"BBrowser1", {2, 54, 510, 209}});
    PushButtonBitmap& oCCButtonBackup = Add<PushButtonBitmap>({"ButtonBackup", {2, 265, 254, 18}, "&Backup"},
                                                              &WinBackupRestore::ButtonBackup);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {258, 265, 254, 18}}, &WinBackupRestore::ButtonTutup);

protected:
    void PostInit() override;
    /// Takes what is allowed from the user's rights.
    virtual void PostInitEx();
    void DoAfterActive() override { oDCBBrowser1.ServerInit(); }

private:
    QString backup_name_;
    bool backup_allowed_ = true, restore_allowed_ = true, tables_were_closed_ = false;
};
