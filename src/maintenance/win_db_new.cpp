#include "maintenance/win_db_new.h"

#include "data/table_structure.h"
#include "foundation/call_stack.h"
#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"

namespace {

Status RenameDurably(const QString& folder, const QString& new_name) {
    VU_TRY(sys::Disk().SyncFolder(folder));
    VU_TRY(sys::Disk().Rename(folder, new_name));
    return sys::Disk().SyncFolder(sys::FolderOf(new_name));
}

} // namespace

WinDBNew::WinDBNew(QWidget* owner)
    : DatabaseWindow(owner, {"WinDBNew", 314, 245, "New DB"}), folder_(VORetFullPath(Ret_Dir_DB())) {
    StatusBarShow(true);
    oDCLVTable.Add3Images();
    oDCLVTable.FullRowSelect(true);
    oDCLVTable.NewLVColumn("TABLE", "File Name", 50);
}

bool WinDBNew::AddNewDBTable(std::shared_ptr<InitDBTable> table) {
    if (!table)
        return false;
    tables_.push_back(std::move(table));
    return true;
}

QString WinDBNew::DirDB(const QString& folder) {
    folder_ = VORetFullPath(folder);
    oDCLokasi.Caption(sys::Shown(folder_));
    return folder;
}

void WinDBNew::NewFile(const QString& name) {
    oDCLVTable.AddItem({{"TABLE", sys::Shown(folder_ + name)}});
    oDCLVTable.EnsureVisible(oDCLVTable.ItemCount());
    StatusBarInfoText("New File: " + name);
}

void WinDBNew::DBChangeError(const InitDBTable& table, const QString& text) {
    BoxError(this, table.FileName() + "\r\n" + text + CallStack());
    VOQuit();
}

void WinDBNew::DoAfterActive() {
    const WaitPointer waiting;
    if (DirExist(folder_))
        CreateTables(folder_);
    else
        CreateFolder();
    AllowClosing();
}

/// The start never completes a data folder that exists, so a half-made one would stop every later start.
/// It is filled under another name, and gets its own only when it is whole.
void WinDBNew::CreateFolder() {
    const QString folder = folder_.chopped(1);
    const QString draft = folder + ".part"; // a fixed name: the next start takes over what a crash has left
    const QuitCleanup on_failure([&] { std::ignore = sys::Disk().RemoveFolder(draft); });
    if (!DirMake_NoExist(this, draft) || !VOFEraseAll(this, draft))
        VOQuit();
    CreateTables(VORetFullPath(draft));
    if (const Status renamed = RenameDurably(draft, folder); !renamed) {
        BoxError(this, "System couldn't create new database folder !\r\n" + renamed.Error().text);
        VOFEraseAll(this, draft);
        VOQuit();
    }
}

void WinDBNew::CreateTables(const QString& dir) {
    QStringList created;
    const QuitCleanup on_failure([&] {
        for (const QString& path : std::as_const(created))
            std::ignore = sys::Disk().Remove(path);
    });
    for (size_t done = 0; const auto& table : tables_) {
        PumpEvents();
        oDCProgressBar.setValue(int(++done * 100 / tables_.size()));
        const QString path = dir + table->FileName();
        if (VOFile(path))
            continue;
        NewFile(table->FileName());
        created << path << VOChangeExtFile(path, "FPT");
        if (!VOCreate(this, path, table->TableStruct()))
            DBChangeError(*table, "System couldn't create new database file !");
        table->NewTableRecords(dir, this);
    }
}
