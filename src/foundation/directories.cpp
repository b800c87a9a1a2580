#include "foundation/directories.h"

#include "foundation/call_stack.h"
#include "foundation/dates.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/language.h"
#include "foundation/user_interface.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"

namespace {

constexpr int kFolderTries = 3;

constexpr std::pair<quint32, char> kAttributeLetters[] = {
    {kAttrCompressed, 'C'}, {kAttrReparsePoint, 'O'}, {kAttrTemporary, 'T'}, {kAttrArchive, 'A'},
    {kAttrDirectory, 'D'},  {kAttrSystem, 'S'},       {kAttrHidden, 'H'},    {kAttrReadOnly, 'R'},
};

const QStringList kSelfAndParent = {".", ".."};

std::vector<sys::FileInfo> FindWithSelfAndParent(const QString& mask) {
    std::vector<sys::FileInfo> found;
    for (const QString& name : kSelfAndParent) {
        auto info = sys::Disk().Info(VORetFileDir(mask) + name);
        if (info && sys::FitsMask(name, VORetFileName(mask)))
            found.emplace_back(*info).name = name;
    }
    std::ranges::move(sys::FindFiles(mask), std::back_inserter(found));
    return found;
}

bool MakeLevel(QObject* owner, const QString& level, int tries) {
    for (int i = 0; i < tries; ++i) {
        const Status made = sys::StartsWithDrive(level)
                                ? sys::Disk().MakeFolder(level)
                                : Status(Failure{Failure::Invalid, "No drive", level});
        if (made || DirExist(level))
            return true;
        // Trying again cannot help while something else stands under the name.
        if (sys::Disk().Info(level)) {
            BoxError(owner, Tr("Folder %1 tidak dapat dibuat: sudah ada file dengan nama itu, bukan folder.\n"
                               "Pindahkan atau ganti nama file itu, lalu coba lagi.",
                               "The folder %1 cannot be made: a file of that name is there, not a folder.\n"
                               "Move or rename that file, then try again.")
                                .arg(sys::Shown(level)));
            return false;
        }
        BoxError(
            owner,
            Tr("Folder %1 tidak dapat dibuat:\n", "The folder %1 cannot be made:\n").arg(sys::Shown(level)) +
                WithWhatToDo(made.Error().text, made.Error()));
    }
    return false;
}

} // namespace

Value DirEntry::At(int position) const {
    const Value values[] = {
        name,       Decimal(size), writeDate,    writeTime, attributeLetters,           accessDate,
        accessTime, creationDate,  creationTime, shortName, Decimal(qint64{attributes})};
    return position >= 1 && position <= std::ssize(values) ? values[position - 1] : Value();
}

std::vector<DirEntry> VODir(const QString& mask, quint32 wanted) {
    std::vector<DirEntry> entries;
    for (const sys::FileInfo& found : FindWithSelfAndParent(mask)) {
        if (VODirIsValidFileAttrib(wanted, found.attributes))
            entries.push_back(VODirFindDataConvert(found));
    }
    return entries;
}

std::vector<Value> VODirList(const QString& mask, int position) {
    std::vector<Value> values;
    for (const DirEntry& entry : VODir(mask))
        values.push_back(entry.At(position));
    return values;
}

QStringList VODirList(const QString& mask) {
    QStringList names;
    for (const DirEntry& entry : VODir(mask))
        names << entry.name;
    return names;
}

DirEntry VODirFindDataConvert(const sys::FileInfo& found) {
    const auto [write_date, write_time] = VOUTC2DateTime(found.modified);
    const auto [access_date, access_time] = VOUTC2DateTime(found.accessed);
    const auto [creation_date, creation_time] = VOUTC2DateTime(found.created);
    const quint32 attributes = found.attributes;
    return {.name = found.name,
            .size = found.size,
            .writeDate = write_date,
            .writeTime = write_time,
            .attributeLetters = VODirAttribute2String(attributes),
            .accessDate = access_date,
            .accessTime = access_time,
            .creationDate = creation_date,
            .creationTime = creation_time,
            .shortName = found.name,
            .attributes = attributes};
}

QString VODirAttribute2String(quint32 attributes) {
    QString letters;
    for (const auto& [bit, letter] : kAttributeLetters) {
        if (attributes & bit)
            letters += letter;
    }
    return letters;
}

bool VODirIsValidFileAttrib(quint32 wanted, quint32 attributes) {
    constexpr quint32 kOnlyOnRequest =
        kAttrDirectory | kAttrSystem | kAttrHidden | kAttrCompressed | kAttrReparsePoint | kAttrTemporary;
    return (attributes & kOnlyOnRequest & ~wanted) == 0;
}

bool DirExist(const QString& folder) {
    // Only a folder that can be entered has its "." within reach.
    const QString path = VORetFullPath(RTrim(folder));
    return !path.isEmpty() && sys::IsFolder(path + u'.');
}

bool VODirMake(QObject* owner, const QString& folder, bool retry) {
    const QString path = sys::Resolve(RTrim(folder));
    if (sys::StartsWithDrive(path)) {
        if (DirExist(path))
            return true;
        if (sys::FolderOf(path) != path && !VODirMake(owner, sys::FolderOf(path), retry))
            return false;
    }
    return MakeLevel(owner, path, retry ? kFolderTries : 1);
}

bool DirMake_NoExist(QObject* owner, const QString& folder, bool retry) {
    return DirExist(folder) || VODirMake(owner, folder, retry);
}

QString VODirectoryPicker(QObject* owner, const QString& title, const QString& start_folder) {
    return TheUser().AskPath({FileRequest::Folder, owner, title, sys::Resolve(start_folder)});
}

bool VOFEraseAll(QObject* owner, const QString& folder) {
    return VOFEraseAll2(owner, folder, {});
}

bool VOFEraseAll2(QObject* owner, const QString& folder, const QStringList& keep) {
    const QString path = VORetFullPath(folder);
    if (path.isEmpty())
        return false; // would empty whatever folder the program was started from
    const auto is_kept = [&](const QString& name) {
        return std::ranges::any_of(
            keep, [&](const QString& kept) { return Upper(RTrim(kept)) == Upper(RTrim(name)); });
    };
    return std::ranges::all_of(VODirList(path + "*.*"), [&](const QString& name) {
        return is_kept(name) || VOFErase(owner, path + name);
    });
}

QString VOFileDisplayName(const QString& path) {
    return sys::Disk().Info(path).ValueOr({}).name;
}

QString VODirDisplayName(const QString& path) {
    const QString spelled = sys::Resolve(path);
    return VORetFileName(path).isEmpty() ? VORetFullPath(spelled) : spelled;
}

sys::Volume::Kind VOGetDriveType(QObject* owner, const QString& path) {
    const sys::Volume::Kind kind = sys::VolumeOf(path).kind;
    if (kind == sys::Volume::Unknown)
        BoxError(owner, "Drive cannot be determined !" + CallStackEx());
    else if (kind == sys::Volume::NoRoot)
        BoxError(owner, "The root path is invalid or does not exist !" + CallStackEx());
    return kind;
}

bool VOIsDriveReady(QObject* owner, const QString& drive) {
    while (!DirExist(drive)) {
        if (!BoxAsk(owner, "Not Ready", "Drive : " + sys::Shown(drive) + " is not ready! Try again ?",
                    Reply::Yes))
            return false;
    }
    return true;
}
