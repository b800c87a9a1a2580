#include "platform/system/spelling.h"

#include <dirent.h>
#include <sys/stat.h>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/native.h"

namespace sys {
namespace {

/// At most so many folders are known at once; beyond that they are all forgotten.
constexpr size_t kMostFolders = 64;

/// Names that differ in case alone share their key.
using Key = size_t;

Key KeyOf(const QString& name) {
    return qHash(name.toCaseFolded());
}

QByteArray Native(const QString& folder) {
    return QFile::encodeName(folder.isEmpty() ? "." : folder);
}

qint64 Nanoseconds(const timespec& time) {
    return qint64{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

std::optional<FolderStamp> StampOf(const QString& folder) {
    struct stat entry;
    if (::stat(Native(folder).data(), &entry) != 0)
        return std::nullopt;
    return FolderStamp{qint64(entry.st_dev), qint64(entry.st_ino), Nanoseconds(entry.st_mtim),
                       Nanoseconds(entry.st_ctim)};
}

/// Calls `visit` with the name of every entry of the folder but "." and "..", until it returns false.
void ForEachEntry(const QString& folder, const std::function<bool(const QString&)>& visit) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(Native(folder).data()), ::closedir);
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing.get())) {
        const bool is_dots = qstrcmp(entry->d_name, ".") == 0 || qstrcmp(entry->d_name, "..") == 0;
        if (!is_dots && !visit(QFile::decodeName(entry->d_name)))
            return;
    }
}

/// The keys of a folder's names as it was listed, and by how much this process has changed their
/// counts since. Eight bytes a name, so that a folder of a million files costs 8 MB.
class KnownFolder {
public:
    KnownFolder(const QString& folder, FolderStamp stamp) : stamp(stamp) {
        ForEachEntry(folder, [this](const QString& name) {
            listed_.push_back(KeyOf(name));
            return true;
        });
        std::ranges::sort(listed_);
    }

    bool Holds(Key key) const {
        const auto change = changes_.find(key);
        const qsizetype listed = std::ranges::distance(std::ranges::equal_range(listed_, key));
        return listed + (change == changes_.end() ? 0 : change->second) > 0;
    }

    void Change(Key key, int count) { changes_[key] += count; }

    FolderStamp stamp;

private:
    std::vector<Key> listed_;
    std::unordered_map<Key, qsizetype> changes_;
};

struct FolderHash {
    size_t operator()(const QString& folder) const { return qHash(folder); }
};

std::mutex known_mutex;
std::unordered_map<QString, KnownFolder, FolderHash> known_folders;

} // namespace

namespace {

QString OtherSpellingAt(const QString& folder, const FolderStamp& stamp, const QString& name) {
    {
        const std::lock_guard lock(known_mutex);
        auto known = known_folders.find(folder);
        if (known == known_folders.end() || known->second.stamp != stamp) {
            if (known_folders.size() >= kMostFolders)
                known_folders.clear();
            known = known_folders.insert_or_assign(folder, KnownFolder(folder, stamp)).first;
        }
        if (!known->second.Holds(KeyOf(name)))
            return {};
    }
    // The name is there in some other case, which only a listing tells. The first by sort order wins,
    // whatever order the system lists them in.
    QString found;
    ForEachEntry(folder, [&](const QString& entry) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found))
            found = entry;
        return true;
    });
    return found;
}

} // namespace

QString OtherSpelling(const QString& folder, const QString& name) {
    return OtherSpellingBeside(folder, name).value_or(QString());
}

std::optional<QString> OtherSpellingBeside(const QString& folder, const QString& name) {
    // A folder that can be described is there under the last level of its name as spelled.
    const auto stamp = StampOf(folder);
    return stamp ? std::optional(OtherSpellingAt(folder, *stamp, name)) : std::nullopt;
}

EntryChange::EntryChange(QString path)
    : path_(std::move(path)), existed_(ExistsAsSpelled(path_)), before_(StampOf(FolderOf(path_))) {}

EntryChange::EntryChange(QString path, bool existed)
    : path_(std::move(path)), existed_(existed), before_(StampOf(FolderOf(path_))) {}

EntryChange::EntryChange(QString path, bool existed, std::optional<FolderStamp> before)
    : path_(std::move(path)), existed_(existed), before_(std::move(before)) {}

QString ResolveForChange(const QString& path, std::optional<EntryChange>& change) {
    const QString wanted = Spelled(path);
    if (wanted.size() > RootLength(wanted) && !ExistsAsSpelled(wanted)) {
        // As ResolveUnspelled looks where the folder is there as spelled, keeping the folder's stamp.
        const QString folder = FolderOf(wanted);
        if (const auto stamp = StampOf(folder)) {
            const QString other = OtherSpellingAt(folder, *stamp, FileNameOf(wanted));
            const QString resolved = other.isEmpty() ? wanted : JoinPath(folder, other);
            change.emplace(resolved, !other.isEmpty(), stamp);
            return resolved;
        }
        const QString resolved = ResolveUnspelled(wanted);
        change.emplace(resolved);
        return resolved;
    }
    change.emplace(wanted, true);
    return wanted;
}

EntryChange::~EntryChange() {
    const int count = int(ExistsAsSpelled(path_)) - int(existed_);
    const QString folder = FolderOf(path_);
    const auto after = StampOf(folder);
    const std::lock_guard lock(known_mutex);
    const auto known = known_folders.find(folder);
    if (!after || known == known_folders.end())
        return;
    // Unless the folder was known as it was just before, someone else may have changed it as well, and
    // the next look-up must list it again.
    if (known->second.stamp != before_ && known->second.stamp != *after)
        return;
    known->second.Change(KeyOf(FileNameOf(path_)), count);
    known->second.stamp = *after;
}

} // namespace sys
