#pragma once

#include <QStringList>

/// The tables of the data folder.
inline const QString kBackedUpFiles = "M_*.QZ2";

/// Whether a file of the data folder by that name is a change's journal.
bool IsChangeJournal(const QString& name);
/// What a backup of the folder packs: the tables, and the journals that are in it now.
QStringList WithJournals(QStringList tables, const QString& folder);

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
/// Where a restore writes its safety backup, which no later one replaces: today's "O_YYYYMMDD.zip", or
/// once that exists the first of "O_YYYYMMDD_2.zip", "O_YYYYMMDD_3.zip" and so on that does not.
QString SafetyBackupPath();

/// Where an archive is packed before it is put in its place: "NAME-new.EXT" beside "NAME.EXT". A packing
/// writes it as that name with ".part" after it first.
QString PackedArchiveName(const QString& name);
QString PackedArchivePath(const QString& archive);
inline const QString kUnfinishedExtension = ".part";

/// At the start, once no restore can run: removes the restore's copy of the safety backup that a restore
/// stopped after retiring its marker left behind. With the marker there, the start puts the copy back.
void RemoveLeftSafetyCopy();
