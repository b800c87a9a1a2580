#pragma once

#include "foundation/folders.h"

class QObject;

/// Makes the folders that are missing. One that cannot be made is reported and ends the program.
void CheckAppDir(QObject* owner, const QStringList& folders = AppFolders());

/// Deletes the files of a mask such as "/data/*.tmp", going on past one that is refused. Returns how
/// many were listed.
int DeleteAllFiles(QObject* owner, const QString& mask);
