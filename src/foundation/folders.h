#pragma once

#include <QStringList>

// Where the program keeps its files. Until a setter is called, each folder is its usual one under the
// program folder. Setters return what they stored; the Ret_ functions return absolute paths, without a
// trailing separator unless they say so.

/// The program folder, with a trailing separator.
QString Dir_Current_Get();
QString Dir_Current_Set(const QString& folder);

/// An absolute path as it is; any other under the program folder.
QString Ret_Dir(const QString& path);

/// The tables: "QZ2DB".
QString Ret_Dir_DB();
QString Dir_DB_Get();
QString Dir_DB_Set(const QString& folder);
/// Backups: "QZ2Back".
QString Ret_Dir_Back();
QString Dir_Back_Set(const QString& folder);
/// Temporary tables: "QZ2Temp".
QString Ret_Dir_DBTemp();
QString Dir_DBTemp_Set(const QString& folder);
/// Report layouts: "QZ2Rep".
QString Ret_Dir_Report();
QString Dir_Report_Set(const QString& folder);
/// This computer's work folder: "Temp_QZ2".
QString Ret_Dir_Workstation();
QString Dir_Workstation_Set(const QString& folder);
/// Report work tables: "Rep_DB" in the work folder, with a trailing separator.
QString Ret_Dir_RepDB();
QString Ret_Dir_Photos();

/// The safety copy taken before an exclusive operation: "TEMP.zip". A bare name is in the backup folder.
QString Ret_File_BackupTemp();
QString File_BackupTemp_Set(const QString& path);
/// The marker that such an operation leaves behind when it does not finish: "FailedQZ.sys".
QString Ret_File_SystemFailed();
QString File_SystemFailed_Set(const QString& path);

/// The folders that the program writes in from its start: temporary data, photos, work and report tables.
QStringList AppFolders();
/// Forgets what the setters stored, except the program folder.
void ResetFolders();
