#include "platform/system/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <cerrno>
#include <limits>

#include "platform/system/native.h"
#include "platform/system/own_entries.h"
#include "platform/system/spelling.h"

namespace sys {
namespace {

constexpr qsizetype kCopyChunk = 1 << 20;
const QString kUnfinished = ".part";
const QDateTime process_start = QDateTime::currentDateTimeUtc();

QString program_folder;

bool IsSeparator(QChar character) {
    return character == u'/' || character == u'\\';
}

/// Where the last level of the path begins.
qsizetype NameStart(const QString& path) {
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

/// Removes what stands under the name, itself: a link goes, never what it leads to. To Windows a link to a
/// folder (a junction) is a folder, which RemoveFolder takes away whatever its target holds. A real folder
/// is no file of ours, and stays.
Status RemoveItself(const QString& path) {
    const Status removed = Disk().Remove(path);
    if (removed || removed.Error().kind == Failure::Missing)
        return {};
    const auto entry = Disk().Info(path);
    if (!entry || !(entry->attributes & kAttrDirectory))
        return removed;
    if (entry->attributes & kAttrReparsePoint)
        return Disk().RemoveFolder(path);
    return Failure{Failure::Io,
                   QString("Cannot write %1: a folder of that name is in the way. Move or remove it, and try "
                           "again.")
                       .arg(Shown(path)),
                   path, EISDIR, EISDIR};
}

/// Makes the file new, never through a link: what a stop or someone else left under its name goes first.
Result<std::unique_ptr<File>> CreateTemporary(const QString& path) {
    constexpr OpenMode kNew{Access::ReadWrite, Share::Exclusive, Creation::MustBeNew, Links::Refuse};
    auto file = Disk().Open(path, kNew);
    if (file || (file.Error().osCode != EEXIST && file.Error().osCode != EISDIR))
        return file;
    VU_TRY(RemoveItself(path));
    return Disk().Open(path, kNew);
}

Status WriteDurably(const QString& path, const std::function<Status(File&)>& write) {
    auto file = CreateTemporary(path);
    VU_TRY(file);
    VU_TRY(write(**file));
    return (*file)->Sync();
}

} // namespace

QString ProgramFolder() {
    return program_folder.isEmpty() ? QCoreApplication::applicationDirPath() : program_folder;
}

void SetProgramFolder(const QString& folder) {
    program_folder = QDir::cleanPath(folder);
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    QStringView head = folder, tail = name;
    while (!head.isEmpty() && IsSeparator(head.back()))
        head.chop(1);
    while (!tail.isEmpty() && IsSeparator(tail.front()))
        tail = tail.sliced(1);
    return head.toString() + u'/' + tail.toString();
}

bool IsAbsolutePath(const QString& path) {
    return RootLength(path) > 0;
}

QString FolderOf(const QString& path) {
    const qsizetype start = NameStart(path);
    return path.left(start - 1 < RootLength(path) ? start : start - 1); // the root keeps its separator
}

QString FileNameOf(const QString& path) {
    return path.mid(NameStart(path));
}

QString BaseNameOf(const QString& path) {
    const QString name = FileNameOf(path);
    return name.left(name.lastIndexOf(u'.'));
}

QString WithExtension(const QString& path, const QString& extension) {
    return path.left(NameStart(path)) + BaseNameOf(path) + extension;
}

QString Spelled(const QString& path) {
    QString wanted = QString(path).replace(u'\\', u'/');
    const qsizetype root = std::max<qsizetype>(RootLength(wanted), 1);
    while (wanted.size() > root && wanted.endsWith(u'/'))
        wanted.chop(1);
    return wanted;
}

QString Resolve(const QString& path) {
    const QString wanted = Spelled(path);
    if (wanted.size() <= RootLength(wanted) || ExistsAsSpelled(wanted))
        return wanted;
    return ResolveUnspelled(wanted);
}

QString ResolveUnspelled(const QString& wanted) {
    if (wanted.size() <= RootLength(wanted))
        return wanted;
    const QString name = FileNameOf(wanted);
    // Where the folder is there as spelled, the name is the only level looked for in other spellings.
    if (const auto other = OtherSpellingBeside(FolderOf(wanted), name))
        return JoinPath(FolderOf(wanted), other->isEmpty() ? name : *other);
    const QString folder = Resolve(FolderOf(wanted));
    const QString exact = JoinPath(folder, name);
    // Where the folder was spelled right, `exact` was looked for above.
    if (exact != wanted && ExistsAsSpelled(exact))
        return exact;
    const QString other = OtherSpelling(folder, name);
    return other.isEmpty() ? exact : JoinPath(folder, other);
}

bool IsFile(const QString& path) {
    const auto info = Disk().Info(path);
    return info && !info->isFolder;
}

bool IsFolder(const QString& path) {
    const auto info = Disk().Info(path);
    return info && info->isFolder;
}

Result<QByteArray> ReadFile(const QString& path, Links links) {
    return ReadFile(path, links, std::numeric_limits<qint64>::max());
}

Result<QByteArray> ReadFile(const QString& path, Links links, qint64 most) {
    const auto file = Disk().Open(path, {.links = links});
    VU_TRY(file);
    const auto size = (*file)->Size();
    VU_TRY(size);
    if (*size > most)
        return Failure{Failure::Damaged,
                       QString("Cannot read %1: it holds %2 bytes, more than a file of its kind can (%3)")
                           .arg(Shown(path))
                           .arg(*size)
                           .arg(most),
                       path};
    QByteArray content(*size, Qt::Uninitialized);
    const auto count = (*file)->Read(0, content);
    VU_TRY(count);
    content.truncate(*count);
    return content;
}

bool FitsMask(const QString& name, const QString& mask) {
    const QString pattern =
        QRegularExpression::wildcardToRegularExpression(QString(mask).replace(u'[', "[[]"));
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(name).hasMatch() ||
           (mask.endsWith(u".*") && FitsMask(name, mask.chopped(2)));
}

std::vector<FileInfo> FindFiles(const QString& mask) {
    const QString folder = FolderOf(mask);
    std::vector<FileInfo> entries = Disk().List(folder.isEmpty() ? "." : folder).ValueOr({});
    std::erase_if(entries, [&](const FileInfo& entry) { return !FitsMask(entry.name, FileNameOf(mask)); });
    return entries;
}

Status MakeFolders(const QString& path) {
    const QString folder = Resolve(path);
    if (folder.isEmpty() || IsFolder(folder))
        return {};
    VU_TRY(MakeFolders(FolderOf(folder)));
    return Disk().MakeFolder(folder);
}

Status ReplaceFile(const QString& path, const std::function<Status(File&)>& write) {
    // A fixed name, so that the next attempt takes over what a crash left behind.
    const QString temporary = path + kUnfinished;
    Status done = WriteDurably(temporary, write);
    if (done)
        done = Disk().Rename(temporary, path);
    if (!done) {
        std::ignore = Disk().Remove(temporary);
        return done;
    }
    return Disk().SyncFolder(FolderOf(path));
}

Status ReplaceFile(const QString& path, QByteArrayView content) {
    return ReplaceFile(path, [&](File& file) { return file.Write(0, content); });
}

Status CopyFile(const QString& from, const QString& to) {
    const auto source = Disk().Open(from, {});
    VU_TRY(source);
    return ReplaceFile(to, [&](File& target) -> Status {
        std::vector<char> chunk(kCopyChunk);
        for (qint64 offset = 0;; offset += kCopyChunk) {
            const auto count = (*source)->Read(offset, chunk);
            VU_TRY(count);
            VU_TRY(target.Write(offset, QByteArrayView(chunk.data(), *count)));
            if (*count < kCopyChunk)
                return {};
        }
    });
}

Status MakeWayForOwnFile(const QString& path) {
    const EntryKind kind = KindOf(path);
    return kind == EntryKind::File || kind == EntryKind::Missing ? Status() : RemoveItself(path);
}

void RemoveUnfinishedFiles(const QString& folder) {
    for (const FileInfo& entry : FindFiles(JoinPath(folder, "*" + kUnfinished))) {
        const QString path = JoinPath(folder, entry.name);
        // Judged by itself: what a link leads to tells nothing of a writer, which never writes through one.
        if (entry.attributes & kAttrReparsePoint)
            std::ignore = RemoveItself(path);
        else if (!entry.isFolder && entry.modified < process_start)
            std::ignore = Disk().Remove(path); // refused while it is open
    }
}

} // namespace sys
