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

/// Packs one file or more. An archive already at `path` is replaced only by a complete one.
Status WriteArchive(const QString& path, const QStringList& files, const ArchiveOptions& options = {});

/// The members' names as stored, in archive order. Damaged when the archive is cut short or is none.
Result<QStringList> ListArchive(const QString& path);

/// Unpacks every member without writing anything. Damaged unless there is a file in it, each is intact
/// and no two have the same bare name.
Status CheckArchive(const QString& path, const QString& password = {});

/// Writes the members into an existing folder, each replacing a file of its name only when whole.
/// Nothing is written unless all of them pass the tests of CheckArchive.
Status ExtractArchive(const QString& path, const QStringList& members, const QString& folder,
                      const ArchiveOptions& options = {});

} // namespace sys
