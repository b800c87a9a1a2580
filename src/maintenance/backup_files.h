#pragma once

#include <QString>

/// The files of the data folder that a backup holds: the tables.
inline const QString kBackedUpFiles = "M_*.QZ2";

/// What the name of a backup tells about it.
struct BackupDescription {
    QString text;
    bool bySystem = false; ///< made by an operation of the program, before it changed the data

    bool operator==(const BackupDescription&) const = default;
};

/// `name` is the file's name as stored, up to its first dot. Its case counts.
BackupDescription DescribeBackup(const QString& name);

/// Today's "YYYYMMDD.zip".
QString DailyBackupName();
/// The path of today's "O_YYYYMMDD.zip", which a restore writes first.
QString SafetyBackupPath();
