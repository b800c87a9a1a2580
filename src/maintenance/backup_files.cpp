#include "maintenance/backup_files.h"

#include "data/sale_journal.h"
#include "foundation/dates.h"
#include "foundation/directories.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/own_entries.h"

namespace {

/// An operation whose backups are named by a letter, "_" and the day.
struct Operation {
    QChar letter;
    Bilingual text;
};

const Operation kOperations[] = {
    {u'H', {"Proses Tutup Hari", "Closing on"}},
    {u'I', {"Proses Tutup Hari II", "Closing II on"}},
    {u'C', {"Proses Hapus Data", "Clear Data on"}},
    {u'O', {"Proses Restore Data", "of Restore Data on"}},
    {u'P', {"Proses Hitung Point", "of Point Calculated Process on"}},
};

QString DayInWords(const QString& digits) {
    return RetDateString(VOSToD(digits), kDateLong);
}

BackupDescription BySystem(const QString& what, const QString& when) {
    return {"Backup " + what + " " + when, true};
}

} // namespace

BackupDescription DescribeBackup(const QString& name) {
    const QString year = name.mid(2, 4);
    if (name.startsWith("T_"))
        return BySystem(Tr("Tahun", "Year"), year);
    if (name.startsWith("B_"))
        return BySystem(MonthText(name.right(2).toInt(), true), year);
    if (name.startsWith("Y_"))
        return BySystem(Tr("Proses Tutup Tahun", "Closing Year on"), year);
    for (const Operation& operation : kOperations) {
        if (!name.startsWith(operation.letter))
            continue;
        // Older names have the letter in the place of the year's first digit. A second backup of one day
        // carries its number after the day.
        const QString day = name.mid(1, 1) == "_" ? name.mid(2) : "2" + name.mid(1);
        const QString number = day.section(u'_', 1);
        return BySystem(operation.text.Text(),
                        DayInWords(day.section(u'_', 0, 0)) + (number.isEmpty() ? "" : " (" + number + ")"));
    }
    return {DayInWords(name)};
}

QString DailyBackupName() {
    return sys::Today().ToSortable() + ".zip";
}

QString SafetyBackupPath() {
    const QString day = "O_" + sys::Today().ToSortable();
    QString path = sys::JoinPath(Ret_Dir_Back(), day + ".zip");
    for (int number = 2; sys::IsFile(path); ++number)
        path = sys::JoinPath(Ret_Dir_Back(), day + "_" + QString::number(number) + ".zip");
    return path;
}

bool IsChangeJournal(const QString& name) {
    return sys::FitsMask(name, kChangeJournals);
}

QStringList WithJournals(QStringList tables, const QString& folder) {
    return tables + VODirList(sys::JoinPath(folder, kChangeJournals));
}

QString PackedArchiveName(const QString& name) {
    const QString base = sys::BaseNameOf(name);
    return base + "-new" + name.mid(base.size());
}

QString PackedArchivePath(const QString& archive) {
    return sys::JoinPath(sys::FolderOf(archive), PackedArchiveName(sys::FileNameOf(archive)));
}

void RemoveLeftSafetyCopy() {
    if (sys::KindOf(Ret_File_SystemFailed()) == sys::EntryKind::Missing &&
        sys::KindOf(Ret_File_BackupTemp()) != sys::EntryKind::Folder)
        std::ignore = sys::Disk().Remove(Ret_File_BackupTemp());
}
