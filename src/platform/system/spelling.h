#pragma once

#include <QString>
#include <optional>

// Private to the files code: finding a name in a folder without regard to case, on a system whose names
// are case-sensitive. A look-up costs the same however many entries the folder has.
namespace sys {

/// The entry of `folder` whose name differs from `name` in case alone; empty when there is none. `folder`
/// is spelled as on disk. A folder is listed when it is first asked about and again after someone else
/// has changed it, as its modification time tells; this process's own changes go through EntryChange.
/// Where the file system keeps that time in coarse ticks, a change by another process in the tick of
/// the last look goes unseen until the folder changes again.
QString OtherSpelling(const QString& folder, const QString& name);
/// OtherSpelling, where `folder` is there as spelled, which it then finds out in the same look; None where
/// it is not, or where the system finds other spellings itself: the folder must then be resolved first.
std::optional<QString> OtherSpellingBeside(const QString& folder, const QString& name);

/// What changes with a folder's entries: a creation, removal or rename sets its times, and a folder put in
/// its place has another number. Nanoseconds.
struct FolderStamp {
    qint64 device = 0, number = 0, modified = 0, changed = 0;

    bool operator==(const FolderStamp&) const = default;
};

/// Lets OtherSpelling follow this process's change to an entry without listing the folder again. Made
/// just before the change, of the entry's path as spelled on disk; the change must be over when it goes.
class EntryChange {
public:
    explicit EntryChange(QString path);
    /// Of an entry known to be there now.
    EntryChange(QString path, bool existed);
    /// Of an entry whose presence and folder were looked at just now.
    EntryChange(QString path, bool existed, std::optional<FolderStamp> before);
    ~EntryChange();
    EntryChange(const EntryChange&) = delete;
    EntryChange& operator=(const EntryChange&) = delete;

private:
    QString path_;
    bool existed_;
    std::optional<FolderStamp> before_;
};

/// Resolve, for an entry that is about to be made, and the EntryChange of the path it gives, made in `change`
/// from the looks that found it: the entry's own and, where it is not there as spelled, its folder's.
QString ResolveForChange(const QString& path, std::optional<EntryChange>& change);

} // namespace sys
