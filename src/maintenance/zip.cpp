#include "maintenance/zip.h"

#include "foundation/file_open.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/user_interface.h"
#include "maintenance/win_zip.h"

namespace {

bool Run(WinZip&& window, bool (ZipJob::*start)(), const QString& archive, const QStringList& files,
         const QString& folder) {
    window.aFiles = files;
    window.cFilesPath = VORetFullPath(folder);
    window.TargetFile(archive);
    window.Show();
    const bool done = (window.*start)();
    window.ButtonTutup();
    return done;
}

} // namespace

bool ZipCompress(QWidget* owner, const QString& archive, const QStringList& files, const QString& folder) {
    const WaitPointer waiting;
    if (use_external_archiver)
        return ZipCompress7Zip(owner, archive, files, folder);
    return Run(WinCompress(owner), &ZipJob::StartCompress, archive, files, folder);
}

QStringList ZipGetDirList(QWidget* owner, const QString& archive) {
    if (!FileOpen(owner, archive).IsOpen())
        return {};
    const WaitPointer waiting;
    return sys::ListArchive(archive).ValueOr({});
}

bool ZipUncompress(QWidget* owner, const QString& archive, const QStringList& members,
                   const QString& folder) {
    return Run(WinUnCompress(owner), &ZipJob::StartUncompress, archive, members, Ret_Dir(folder));
}

bool ZipUncompressAll(QWidget* owner, const QString& archive, const QString& folder) {
    return FileOpen(owner, archive).IsOpen() &&
           ZipUncompress(owner, archive, ZipGetDirList(owner, archive), folder);
}
