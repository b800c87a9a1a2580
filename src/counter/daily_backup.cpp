#include "counter/daily_backup.h"

#include <QWidget>

#include "foundation/directories.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/strings.h"
#include "maintenance/backup_files.h"
#include "maintenance/books_snapshot.h"
#include "maintenance/zip.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace {

constexpr int kBackupsKept = 30;
constexpr int kDateDigits = 8;

/// Keeps so many before today's, which the backup that follows replaces if the Backup button wrote it.
void DeleteOldBackups(QWidget* owner, const QString& today) {
    QStringList names = VODirList(sys::JoinPath(Ret_Dir_Back(), "2*.zip"));
    // Only a day's own backup counts: one kept beside it under a name of its own, as "YYYYMMDD-new.Zip" when
    // the day's could not be replaced, is the user's to look at.
    names.removeIf([&](const QString& name) {
        return name.compare(today, Qt::CaseInsensitive) == 0 || !IsAllDigit(sys::BaseNameOf(name)) ||
               sys::BaseNameOf(name).size() != kDateDigits;
    });
    names.sort();
    for (qsizetype i = 0; i < names.size() - kBackupsKept; ++i)
        VOFErase(owner, sys::JoinPath(Ret_Dir_Back(), names[i]));
}

} // namespace

void AutoBackupIfAlone(QWidget* owner) {
    const QString path = Ret_Dir("VQBackup.sta");
    const sys::OpenMode mode = {sys::Access::ReadWrite, sys::Share::Exclusive,
                                sys::Creation::CreateIfMissing};
    auto marker = sys::Disk().Open(path, mode);
    // Another program's hold (a scanner, a backup program) says nothing of another copy: the user may wait
    // for it to end.
    while (!marker && marker.Error().byAnotherProgram &&
           AskToTryAgain(owner,
                         Tr("Backup harian belum dibuat: ", "The daily backup is not written yet: ") +
                             NamedFailure(marker.Error()),
                         marker.Error(),
                         Tr("backup hari ini tidak dibuat.", "today's backup is not written.")))
        marker = sys::Disk().Open(path, mode);
    // Only another copy's hold is a reason to go without a backup; a marker that cannot be made is none.
    if (!marker && marker.Error().kind == Failure::InUse)
        return;
    if (marker && VOFileSize(path) == 0)
        std::ignore = (*marker)->Write(0, QByteArray("Held by the copy that writes the daily backup.\n"));
    AutoBackup(owner);
}

void AutoBackup(QWidget* owner) {
    // The backup makes its folder, and says so when it cannot.
    const QString name = sys::Today().ToSortable() + ".Zip";
    DeleteOldBackups(owner, name);
    BackupBooks(owner, sys::JoinPath(Ret_Dir_Back(), name), ListDBFilesGet(), Ret_Dir_DB());
}
