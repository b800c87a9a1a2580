#include "platform/system/files.h"
#include "platform/system/native_win32.h"
#include "platform/system/own_entries.h"

namespace sys {

namespace {

EntryKind KindByAttributes(DWORD attributes) {
    if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return EntryKind::Other;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? EntryKind::Folder : EntryKind::File;
}

/// Deletes the files in the folder through a hold on the folder itself.
Status EmptyOwnFolder(const QString& resolved) {
    // Opened as itself, not what a reparse point leads to, and without delete sharing: while it is open no
    // one can rename it away and put another folder or a junction under its name.
    const Descriptor folder(reinterpret_cast<Descriptor::Native>(
        CreateFileW(WidePath(resolved).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
    if (folder.Get<HANDLE>() == INVALID_HANDLE_VALUE)
        return LastFailure("open", resolved);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(folder.Get<HANDLE>(), &info))
        return LastFailure("open", resolved);
    if (KindByAttributes(info.dwFileAttributes) != EntryKind::Folder)
        return OsFailure("open", resolved, EIO, "It is not a folder");
    bool emptied = true;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(JoinPath(resolved, "*")).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const QString name = QString::fromWCharArray(found.cFileName);
            if (name == "." || name == "..")
                continue;
            // A junction inside is a folder, and stays; a link to a file is removed itself.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
                !DeleteFileW(WidePath(JoinPath(resolved, name)).c_str()))
                emptied = false;
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return emptied ? Status() : OsFailure("empty", resolved, ENOTEMPTY);
}

} // namespace

EntryKind KindOf(const QString& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(Resolve(path)).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return KindByAttributes(attributes);
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? EntryKind::Missing
                                                                        : EntryKind::Other;
}

Status RemoveOwnFolder(const QString& path) {
    const QString resolved = Resolve(path);
    VU_TRY(EmptyOwnFolder(resolved));
    // Once let go of, the name may lead elsewhere: RemoveDirectoryW removes a junction itself, and a
    // folder only when it is empty.
    return Checked(RemoveDirectoryW(WidePath(resolved).c_str()), "remove", resolved);
}

} // namespace sys
