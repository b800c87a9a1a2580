#include "ui/framework/app_folders.h"

#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "platform/system/files.h"

void CheckAppDir(QObject* owner, const QStringList& folders) {
    for (const QString& folder : folders) {
        if (!DirMake_NoExist(owner, folder))
            VOQuit();
    }
}

int DeleteAllFiles(QObject* owner, const QString& mask) {
    const QStringList names = VODirList(mask);
    for (const QString& name : names) {
        MainInfoShow("Delete File : " + name);
        VOFErase(owner, sys::JoinPath(sys::FolderOf(mask), name));
    }
    return int(names.size());
}
