#pragma once

class QWidget;

/// AutoBackup, unless another copy of the program is at it. The tables must be closed.
void AutoBackupIfAlone(QWidget* owner);

/// Zips the tables and any change's journal into "YYYYMMDD.Zip" of the backup folder, after deleting all but
/// the newest 30 daily backups before today's. An earlier one of the same day stays until the new one is
/// complete. Failures are shown.
void AutoBackup(QWidget* owner);
