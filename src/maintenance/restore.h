#pragma once

#include <QStringList>
#include <functional>

#include "platform/runtime/result.h"

class QObject;

/// The long steps of a restore, which the caller may run behind progress windows. Each tells the user why
/// it failed.
struct RestoreWorkers {
    std::function<bool(const QString& archive, const QStringList& files, const QString& folder)> pack;
    std::function<bool(const QString& archive, const QString& folder)> unpack;
    std::function<void()> buildMissingIndexes;
};

enum class RestoreOutcome {
    Refused,  ///< nothing was touched, and the working tables were never closed
    Failed,   ///< the data are as before, and the tables have been opened again
    Restored, ///< the tables are closed and have no index files: the program must end
};

/// Damaged unless the archive is intact, holds a data folder, and has no member whose name leads elsewhere.
Status CheckBackup(const QString& archive);

/// Replaces every table but the users with those of the backup, after a safety backup of the present ones.
/// Wherever the program stops in this, the next start finds all of the old data or all of the new.
RestoreOutcome RestoreData(QObject* owner, const QString& archive, const RestoreWorkers& workers);
