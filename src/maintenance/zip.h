#pragma once

#include <QStringList>

class QWidget;

// Backups are written and read through these, behind a progress window. Each tells the user why it
// failed. To learn beforehand whether an archive can be restored, use CheckBackup.

/// Packs files of the folder. An older archive stays unless the new one is complete.
bool ZipCompress(QWidget* owner, const QString& archive, const QStringList& files, const QString& folder);

/// The same through the command-line archiver "7za.exe" of the program folder, without a window.
bool ZipCompress7Zip(QWidget* owner, const QString& archive, const QStringList& files, const QString& folder);
/// Whether ZipCompress goes that way. The program never asks for it.
inline bool use_external_archiver = false;

/// The members' names as stored; none when the archive cannot be read.
QStringList ZipGetDirList(QWidget* owner, const QString& archive);

/// Unpacks the members straight into the folder, which is under the program folder unless absolute.
/// Nothing is written unless there are members, and all are intact.
bool ZipUncompress(QWidget* owner, const QString& archive, const QStringList& members, const QString& folder);
bool ZipUncompressAll(QWidget* owner, const QString& archive, const QString& folder);
