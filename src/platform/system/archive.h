#pragma once

#include <QStringList>
#include <functional>

#include "platform/runtime/result.h"

// Zip archives. They are flat: a file goes in and comes out under its bare name.
namespace sys {

/// How the work is going. The totals come first, then for each file NewFile, any Bytes and FileDone.
struct ArchiveReport {
    enum Kind { TotalFiles, TotalBytes, NewFile, Bytes, FileDone };

    Kind kind;
    qint64 number = 0; ///< a total, the new file's size, or the bytes since the last report
    QString name = {}; ///< of the member, for NewFile and FileDone
};

struct ArchiveOptions {
    /// Returns true to stop the work, which then fails.
    std::function<bool(const ArchiveReport&)> report;
    QString password; ///< none when empty
};

/// A member as the archive describes it.
struct ArchiveMember {
    QString name;             ///< as stored
    qint64 size = 0;          ///< unpacked, as declared; unpacking fails rather than go beyond it
    bool isFile = false;      ///< neither a folder nor a link nor any other kind of entry
    QByteArray head;          ///< a file's first bytes, as many as were asked for and it has
    bool isEncrypted = false; ///< unpacked only with its password
};

/// Packs one file or more. An archive already at `path` is replaced only by a complete one.
Status WriteArchive(const QString& path, const QStringList& files, const ArchiveOptions& options = {});

/// The members' names as stored, in archive order. Damaged when the archive is cut short or is none.
Result<QStringList> ListArchive(const QString& path);

/// The members in archive order, with up to `head_size` first bytes of each file; a head that cannot be
/// unpacked is left empty. Damaged when the archive is cut short or is none.
Result<std::vector<ArchiveMember>> DescribeArchive(const QString& path, qint64 head_size = 0);

/// Unpacks the members without writing anything. Damaged unless there is a file among them, each is an
/// intact plain file of the size it declares, and no two have the same bare name.
Status CheckArchive(const QString& path, const QStringList& members, const QString& password = {});

/// Writes the members into an existing folder, each replacing a file of its name only when whole.
/// Nothing is written unless all of them pass the tests of CheckArchive.
Status ExtractArchive(const QString& path, const QStringList& members, const QString& folder,
                      const ArchiveOptions& options = {});

} // namespace sys
