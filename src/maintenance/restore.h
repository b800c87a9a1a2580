#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "data/restore_claim.h"
#include "platform/runtime/result.h"

class QObject;

/// Packs files of a folder into an archive, or unpacks members of one into a folder; tells the user why it
/// failed.
using ArchiveStep =
    std::function<bool(const QString& archive, const QStringList& files, const QString& folder)>;

/// The long steps of a restore, which the caller may run behind progress windows.
struct RestoreWorkers {
    ArchiveStep pack;
    ArchiveStep unpack;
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
/// backup of the present ones and of the files kept for a supervisor, which stay where they are. Refused
/// before anything is touched unless each disk it writes to has room for all that it writes there at once;
/// failed, with nothing touched and after a box that names it, when a file that it must erase cannot be.
/// Wherever the program stops in this, the next start finds the old books with their journals or the new
/// with theirs, never a mix.
RestoreReport RestoreData(QObject* owner, const QString& archive, const RestoreWorkers& workers);

/// At a start, before the data folder is touched: while a restore of another copy runs there, asks whether
/// to try again; after one that stopped before its erase, removes its marker, the books being as they were.
/// After one that stopped in its erase, passes only for the copy that ran it, whose start puts the books
/// back; any other is told which computer must start first, and asked whether to try again. Null, after a
/// box, when the start must end;
/// otherwise what keeps a restore from beginning until the start is done with the books.
std::unique_ptr<RestoreKeptOut> AwaitStoppedOrRunningRestore(QObject* owner);

/// Whether this copy's failure marker asks for its safety backup to be put back: only while the data
/// folder's marker of the same restore says that its erase began (or the failure marker is an older one).
/// A failure, saying why, when that cannot be told: the data folder's marker cannot be read, or is gone
/// together with the tables.
Result<bool> IsSafetyBackupDue();

/// Puts back the books of a restore that did not end, from its safety backup TEMP.zip: first removes every
/// journal of the data folder that the safety backup does not hold, then unpacks its tables and journals.
/// False, after a box, when that fails; the marker of the restore stays then, for the next start.
bool PutSafetyBackupBack(QObject* owner, const ArchiveStep& unpack);

/// The line of the box after a restore that names what it left out; empty when that is nothing.
QString LeftOutText(const QStringList& members);

/// Removes the copy of the users that a restore keeps in the data folder, as one stopped by a crash left it.
/// A restore that is running holds its copy open, and it stays.
void DropSavedUsers();
