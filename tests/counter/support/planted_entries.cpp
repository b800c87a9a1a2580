#include "tests/counter/support/planted_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/folders.h"
#include "platform/system/files.h"
#include "platform/system/own_entries.h"

#ifdef Q_OS_WIN
#include <windows.h>
#undef ReplaceFile // the system's macro, not sys::ReplaceFile
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

std::map<QString, QByteArray> ContentOf(const QString& folder) {
    std::map<QString, QByteArray> content;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::System)) {
        QFile file(entry.filePath());
        content[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable)";
    }
    return content;
}

bool Link(const QString& target, const QString& path) {
#ifdef Q_OS_WIN
    // Wine answers success and makes nothing, and makes no junction at all: there the decision on a reparse
    // point is shown through the file seam. Made only where the entry is then a reparse point: under Wine,
    // what stood there before would be taken for one.
    const DWORD flags = QFileInfo(target).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    return CreateSymbolicLinkW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                               reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16()),
                               flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
           sys::KindOf(path) == sys::EntryKind::Other;
#else
    return ::symlink(QFile::encodeName(target).data(), QFile::encodeName(path).data()) == 0;
#endif
}

const std::vector<Form> kForms = {
    {"a link to a folder elsewhere",
     [](const QString& path, const QString& elsewhere) { return Link(elsewhere, path); }},
    {"a link to the books", [](const QString& path, const QString&) { return Link(Ret_Dir_DB(), path); }},
    {"a link to the backups", [](const QString& path, const QString&) { return Link(Ret_Dir_Back(), path); }},
    {"a link to a file elsewhere",
     [](const QString& path, const QString& elsewhere) { return Link(elsewhere + "/a.txt", path); }},
    {"a folder with a file",
     [](const QString& path, const QString&) {
         return QDir().mkpath(path) && sys::ReplaceFile(path + "/user.txt", "the user's");
     }},
#ifndef Q_OS_WIN
    {"a FIFO",
     [](const QString& path, const QString&) { return ::mkfifo(QFile::encodeName(path).data(), 0600) == 0; }},
#endif
    {"a sparse file of a terabyte",
     [](const QString& path, const QString&) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.resize(qint64{1} << 40);
     }},
};

void RemovePlanted(const QString& path) {
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}
