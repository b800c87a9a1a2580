#include "maintenance/backup_files.h"

#include "foundation/dates.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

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
        // Older names have the letter in the place of the year's first digit.
        const QString day = name.mid(1, 1) == "_" ? name.mid(2) : "2" + name.mid(1);
        return BySystem(operation.text.Text(), DayInWords(day));
    }
    return {DayInWords(name)};
}

QString DailyBackupName() {
    return sys::Today().ToSortable() + ".zip";
}

QString SafetyBackupPath() {
    return sys::JoinPath(Ret_Dir_Back(), "O_" + DailyBackupName());
}
