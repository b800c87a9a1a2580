#pragma once

#include <QStringList>
#include <vector>

#include "platform/runtime/value.h"
#include "platform/system/file_system.h"
#include "platform/system/volume.h"

class QObject;

using sys::kAttrArchive, sys::kAttrCompressed, sys::kAttrDirectory, sys::kAttrHidden, sys::kAttrNormal,
    sys::kAttrReadOnly, sys::kAttrReparsePoint, sys::kAttrSystem, sys::kAttrTemporary;

/// The times are always midnight: a listing tells only the day.
struct DirEntry {
    QString name;
    qint64 size = 0;
    Date writeDate;
    QString writeTime;
    QString attributeLetters;
    Date accessDate;
    QString accessTime;
    Date creationDate;
    QString creationTime;
    QString shortName; ///< the same as the name
    quint32 attributes = 0;

    /// The member at that position, from 1 to 11; no value for any other.
    Value At(int position) const;
};

// Listings. A mask is a folder and a name with * and ?; a folder that cannot be read lists nothing.

/// With kAttrDirectory, "." and ".." are listed too.
std::vector<DirEntry> VODir(const QString& mask, quint32 wanted = kAttrNormal);
/// One position of each ordinary, visible file.
std::vector<Value> VODirList(const QString& mask, int position);
/// Their names.
QStringList VODirList(const QString& mask);
DirEntry VODirFindDataConvert(const sys::FileInfo& found);
/// Some of "COTADSHR", in that order.
QString VODirAttribute2String(quint32 attributes);
/// Any attribute but read-only and archive keeps an entry out of a listing that does not want it.
bool VODirIsValidFileAttrib(quint32 wanted, quint32 attributes);

// Folders

bool DirExist(const QString& folder);
/// Makes each missing level of an absolute path. Every failure shows a box that names the level; with
/// `retry` a level gets a few tries, unless a file stands under its name, which the box then says.
bool VODirMake(QObject* owner, const QString& folder, bool retry = false);
bool DirMake_NoExist(QObject* owner, const QString& folder, bool retry = false);
/// Empty when the user cancels.
QString VODirectoryPicker(QObject* owner, const QString& title, const QString& start_folder);

/// Deletes the ordinary, visible files, and stops at the first that cannot be deleted.
bool VOFEraseAll(QObject* owner, const QString& folder);
/// The same, sparing the names in `keep`, whatever their case and trailing blanks.
bool VOFEraseAll2(QObject* owner, const QString& folder, const QStringList& keep);

/// The last level as spelled on disk; empty when there is no such entry.
QString VOFileDisplayName(const QString& path);
/// The path as spelled on disk. It still names the same place, and keeps a trailing separator.
QString VODirDisplayName(const QString& path);

// Drives, which are named by any absolute path on them

/// Shows a box for Unknown and for NoRoot.
sys::Volume::Kind VOGetDriveType(QObject* owner, const QString& path);
/// Asks whether to try again for as long as the drive's folder cannot be entered.
bool VOIsDriveReady(QObject* owner, const QString& drive);
