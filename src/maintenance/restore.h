#pragma once

#include <QStringList>
#include <functional>

#include "platform/runtime/result.h"

class QObject;

/// The long steps of a restore, which the caller may run behind progress windows. Each tells the user why
/// it failed.
struct RestoreWorkers {
    std::function<bool(const QString& archive, const QStringList& files, const QString& folder)> pack;
    std::function<bool(const QString& archive, const QStringList& members, const QString& folder)> unpack;
    std::function<void()> buildMissingIndexes;
};

enum class RestoreOutcome {
    Refused,  ///< nothing was touched, and the working tables were never closed
    Failed,   ///< the data are as before, and the tables have been opened again
    Restored, ///< the tables are closed and have no index files: the program must end
};

/// The members of an archive that a restore takes, and those it leaves where they are.
struct BackupMembers {
    QStringList restored; ///< what a backup of the data folder holds: the tables and the changes' journals
    QStringList leftOut;  ///< anything else
    qint64 size = 0;      ///< of the restored members unpacked, as the archive declares them
};

/// Damaged unless the archive holds intact tables of a data folder, each no larger than its header says,
/// and has no member whose name leads elsewhere or is that of the saved users.
Result<BackupMembers> CheckBackup(const QString& archive);

struct RestoreReport {
    RestoreOutcome outcome;
    QStringList leftOut; ///< the archive's members that were not restored, as CheckBackup tells them
};

/// Replaces every table but the users, and every change's journal, with those of the backup, after a safety
/// backup of the present ones. Refused before anything is touched unless each disk it writes to has room for
/// all that it writes there at once. Wherever the program stops in this, the next start finds all of the
/// old data or all of the new.
RestoreReport RestoreData(QObject* owner, const QString& archive, const RestoreWorkers& workers);

/// The line of the box after a restore that names what it left out; empty when that is nothing.
QString LeftOutText(const QStringList& members);

/// Removes the copy of the users that a restore keeps in the data folder, as one stopped by a crash left it.
/// A restore that is running holds its copy open, and it stays.
void DropSavedUsers();
