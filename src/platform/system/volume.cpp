#include "platform/system/volume.h"

#include <QFileInfo>
#include <QList>

#include "platform/system/files.h"
#include "platform/system/seam.h"

namespace sys {
namespace {

/// A mount table's field with its escapes ("\\040" for a space) undone.
QString Unescaped(QByteArrayView field) {
    QByteArray plain;
    for (qsizetype at = 0; at < field.size(); ++at) {
        const auto is_octal = [&](qsizetype i) { return field[i] >= '0' && field[i] <= '7'; };
        if (field[at] == '\\' && at + 3 < field.size() && is_octal(at + 1) && is_octal(at + 2) &&
            is_octal(at + 3)) {
            plain += char((field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 + (field[at + 3] - '0'));
            at += 3;
        } else {
            plain += field[at];
        }
    }
    return QString::fromUtf8(plain);
}

bool Holds(const QString& mountPoint, const QString& path) {
    return mountPoint == "/" || path == mountPoint || path.startsWith(mountPoint + u'/');
}

/// The option of a mount that keeps its locks on this computer; empty when it has none.
QString LocalLockOption(const QString& type, const QStringList& options) {
    const auto has = [&](const char* option) {
        return options.contains(option) ? QString(option) : QString();
    };
    if (type == "cifs" || type == "smb3")
        return has("nobrl");
    if (type == "nfs" || type == "nfs4") {
        const QString posix = has("local_lock=posix");
        return posix.isEmpty() ? has("local_lock=all") : posix;
    }
    return {};
}

/// The absolute path with every link and "." undone, as far as it exists.
QString CanonicalPath(const QString& folder) {
    QString existing = QFileInfo(folder).absoluteFilePath(), rest;
    while (!QFileInfo::exists(existing) && FolderOf(existing) != existing) {
        rest = u'/' + FileNameOf(existing) + rest;
        existing = FolderOf(existing);
    }
    return QFileInfo(existing).canonicalFilePath() + rest;
}

} // namespace

Volume VolumeOf(const QString& path) {
    static Volumes mounted;
    return Seam<Volumes>::Or(mounted).Of(path);
}

std::optional<LocalLocks> LocksKeptLocally(const QString& canonicalFolder, QByteArrayView mountTable) {
    // "36 35 98:0 /root /mount/point rw,noatime master:1 - type source rw,errors=continue": the optional
    // fields before the "-" may be none or many.
    std::optional<LocalLocks> found;
    qsizetype longest = -1;
    for (const QByteArray& line : QByteArray(mountTable.data(), mountTable.size()).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-", 6);
        if (dash < 0 || dash + 1 >= fields.size())
            continue;
        const QString mount_point = Unescaped(fields[4]);
        if (!Holds(mount_point, canonicalFolder) || mount_point.size() < longest)
            continue;
        longest = mount_point.size();
        const QString type = Unescaped(fields[dash + 1]);
        QStringList options = Unescaped(fields[5]).split(u',');
        if (dash + 3 < fields.size())
            options += Unescaped(fields[dash + 3]).split(u',');
        const QString option = LocalLockOption(type, options);
        found = option.isEmpty() ? std::nullopt : std::optional(LocalLocks{mount_point, type, option});
    }
    return found;
}

std::optional<LocalLocks> LocksKeptLocally(const QString& folder) {
    static MountTable usual;
    const QByteArray table = Seam<MountTable>::Or(usual).Text();
    if (table.isEmpty())
        return std::nullopt;
    return LocksKeptLocally(CanonicalPath(folder), table);
}

} // namespace sys
