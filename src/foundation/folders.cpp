#include "foundation/folders.h"

#include <QDir>

#include "platform/system/files.h"

namespace {

struct Folders {
    QString data = "QZ2DB";
    QString backup = "QZ2Back";
    QString temporary = "QZ2Temp";
    QString reports = "QZ2Rep";
    QString work = "Temp_QZ2";
    QString safetyCopy = "TEMP.zip";
    QString failureMarker = "FailedQZ.sys";
};

Folders folders;

QString Under(const QString& folder, const QString& path) {
    return sys::IsAbsolutePath(path) ? path : sys::JoinPath(folder, path);
}

} // namespace

QStringList AppFolders() {
    return {Ret_Dir_DBTemp(), Ret_Dir_Photos(), Ret_Dir_Workstation(), Ret_Dir_RepDB()};
}

void ResetFolders() {
    folders = {};
}

QString Dir_Current_Get() {
    const QString folder = sys::ProgramFolder();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString Dir_Current_Set(const QString& folder) {
    sys::SetProgramFolder(QDir::cleanPath(folder));
    return Dir_Current_Get();
}

// clang-format off

QString Ret_Dir(const QString& path) { return Under(sys::ProgramFolder(), path); }

QString Ret_Dir_DB() { return Ret_Dir(folders.data); }
QString Dir_DB_Get() { return Ret_Dir_DB(); }
QString Dir_DB_Set(const QString& folder) { return folders.data = folder; }

QString Ret_Dir_Back() { return Ret_Dir(folders.backup); }
QString Dir_Back_Set(const QString& folder) { return folders.backup = folder; }

QString Ret_Dir_DBTemp() { return Ret_Dir(folders.temporary); }
QString Dir_DBTemp_Set(const QString& folder) { return folders.temporary = folder; }

QString Ret_Dir_Report() { return Ret_Dir(folders.reports); }
QString Dir_Report_Set(const QString& folder) { return folders.reports = folder; }

QString Ret_Dir_Workstation() { return Ret_Dir(folders.work); }
QString Dir_Workstation_Set(const QString& folder) { return folders.work = folder; }

QString Ret_Dir_RepDB() { return sys::JoinPath(Ret_Dir_Workstation(), "Rep_DB") + u'/'; }
QString Ret_Dir_Photos() { return Ret_Dir("Photos"); }

QString Ret_File_BackupTemp() { return Under(Ret_Dir_Back(), folders.safetyCopy); }
QString File_BackupTemp_Set(const QString& path) { return folders.safetyCopy = path; }

QString Ret_File_SystemFailed() { return Ret_Dir(folders.failureMarker); }
QString File_SystemFailed_Set(const QString& path) { return folders.failureMarker = path; }

// clang-format on
