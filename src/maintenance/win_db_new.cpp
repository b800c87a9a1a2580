#include "maintenance/win_db_new.h"

#include "data/table_structure.h"
#include "foundation/call_stack.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"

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
    oDCLokasi.Caption(folder_);
    return folder;
}

void WinDBNew::NewFile(const QString& name) {
    oDCLVTable.AddItem({{"TABLE", folder_ + name}});
    oDCLVTable.EnsureVisible(oDCLVTable.ItemCount());
    StatusBarInfoText("New File: " + name);
}

void WinDBNew::DBChangeError(const InitDBTable& table, const QString& text) {
    BoxError(this, table.FileName() + "\r\n" + text + CallStack());
    VOQuit();
}

void WinDBNew::DoAfterActive() {
    const WaitPointer waiting;
    const QuitCleanup on_failure([this] { RemoveCreated(); });
    for (size_t done = 0; const auto& table : tables_) {
        PumpEvents();
        oDCProgressBar.setValue(int(++done * 100 / tables_.size()));
        const QString path = folder_ + table->FileName();
        if (VOFile(path))
            continue;
        NewFile(table->FileName());
        created_ << path << VOChangeExtFile(path, "FPT");
        if (!VOCreate(this, path, table->TableStruct()))
            DBChangeError(*table, "System couldn't create new database file !");
        table->NewTableRecords(folder_, this);
    }
    AllowClosing();
}

/// The start never completes a data folder that exists, so a half-made one would stop every later start.
void WinDBNew::RemoveCreated() {
    for (const QString& path : std::as_const(created_))
        std::ignore = sys::Disk().Remove(path);
    std::ignore = sys::Disk().RemoveFolder(folder_);
}
