#include "maintenance/win_db_init.h"

#include "foundation/call_stack.h"
#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "maintenance/backup_files.h"
#include "maintenance/zip.h"
#include "platform/system/files.h"

namespace {

constexpr int kNameRole = Qt::UserRole;

QString Numbered(const QString& stem, int number) {
    return stem + QString::number(number).rightJustified(2, u'0');
}

} // namespace

WinDBInit::WinDBInit(QWidget* owner)
    : DatabaseWindow(owner, {"WinDBInit", 273, 268, "Initialize DB", gui::kDialog | gui::kNoWait}),
      StructureCheck({.sharedWork = false,
                      .renamesMemo = true,
                      .showsCallStack = true,
                      .upgradeHeading = "Modify Table : ",
                      .aliasInUse = "System couldn't run InitDB:CheckDBEx(), alias : %1 already openned !"}) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    oDCTVModified.setHeaderHidden(true);
}

void WinDBInit::CheckDB() {
    if (CheckDBEx(VORetFullPath(dir_db_), true)) {
        Show();
        DBCheck();
    } else {
        lFinish = true;
        EndDialog();
    }
}

void WinDBInit::DBCheck() {
    const WaitPointer waiting;
    if (data_file_ && !CheckExclusive()) {
        BoxError(this, "Database Need To Be Updated,\r\n"
                       "but system couldn't get Exclusive Mode to make changes !" +
                           CallStack());
        VOQuit();
    }
    ShowInfo("Checking Database...");
    root_ = AddItem(nullptr, "RootText", "DB Initialize (Folder: " + sys::Shown(dir_db_) + ")");
    ShowInfo("Preparing...");
    DBCheck1();
    DBCheck2();
    Info1("Current Data...");
    CheckDBEx(VORetFullPath(dir_db_), false);
    oDCTVModified.expandAll();
    if (data_file_)
        CheckShared();
    AllowClosing();
}

void WinDBInit::DBCheck3() {
    if (!data_file_)
        return;
    const QString backups = VORetFullPath(dir_backup_), unpacked = VORetFullPath(dir_temp_);
    for (const QString& name : VODirList(backups + "*.zip")) {
        PumpEvents();
        const QString archive = backups + name;
        if (!VOFile(archive))
            continue;
        Info1("Backup File : " + name);
        if (!VOFEraseAll(this, dir_temp_) || !ZipUncompressAll(this, archive, dir_temp_))
            VOQuit();
        CheckDBEx(unpacked, false);
        // Held by another program, the backup may stay as it was: a restore of it is upgraded at the next
        // start.
        if (VOFile(archive) && !RenameOrAsk(this, "Initialize DB", archive, VOChangeExtFile(archive, "old"),
                                            Tr("backup ini tetap seperti semula, belum diubah.",
                                               "this backup stays as it was, not upgraded.")))
            continue;
        if (!ZipCompress(this, archive, WithJournals(ListDBFilesGet(), dir_temp_), dir_temp_))
            VOQuit();
    }
}

QString WinDBInit::Info1(const QString& text) {
    ++branches_;
    branch_ = AddItem(root_, TVIParent(), text);
    ShowInfo("Modify " + text);
    return text;
}

QString WinDBInit::Info2(const QString& text) {
    ++lines_;
    AddItem(branch_, TVIChild(), text);
    ShowRecord(text);
    return text;
}

QString WinDBInit::TVIParent() const {
    return Numbered("Data", branches_);
}

QString WinDBInit::TVIChild() const {
    return Numbered("Sub", lines_);
}

QTreeWidgetItem* WinDBInit::AddItem(QTreeWidgetItem* parent, const QString& name, const QString& text) {
    auto* item = new QTreeWidgetItem(parent ? parent : oDCTVModified.invisibleRootItem(), {text});
    item->setData(0, kNameRole, name);
    item->setIcon(0, GlobalImageList().Image(kImageBookOpen));
    item->setExpanded(true);
    oDCTVModified.scrollToItem(item);
    return item;
}
