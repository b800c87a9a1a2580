#include "platform/system/file_system.h"

#include <QFileInfo>
#include <map>

#include "platform/system/files.h"
#include "platform/system/native_win32.h"

namespace sys {
namespace {

/// What one call reads or writes at most.
constexpr qint64 kMostAtOnce = qint64{1} << 30;

/// The share modes: nobody's handle shares deleting, so an open file can be neither removed nor renamed.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kAlone = 0;

constexpr DWORD kCreations[] = {
    /*MustExist*/ OPEN_EXISTING, /*CreateIfMissing*/ OPEN_ALWAYS, /*MustBeNew*/ CREATE_NEW,
    // Emptied after the open, as the share mode may refuse it.
    /*Truncate*/ OPEN_ALWAYS};

OVERLAPPED At(qint64 offset) {
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(offset >> 32);
    return at;
}

bool IsFolderPath(const QString& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

/// A folder cannot be opened as a file; the system's words for that would speak of a missing right.
Failure OpenFailure(const char* verb, const QString& path) {
    const DWORD code = GetLastError();
    if (code == ERROR_ACCESS_DENIED && IsFolderPath(path)) {
        Failure failure = OsFailure(verb, path, EISDIR);
        failure.systemCode = int(code);
        return failure;
    }
    return WindowsFailure(verb, path, code);
}

Result<Descriptor> OpenHandle(const QString& path, DWORD access, DWORD share, DWORD creation,
                              const char* verb) {
    Descriptor handle(reinterpret_cast<Descriptor::Native>(CreateFileW(
        WidePath(path).c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (handle.Get<HANDLE>() == INVALID_HANDLE_VALUE)
        return OpenFailure(verb, path);
    return handle;
}

/// Byte ranges as a set, kept apart and in order.
class Ranges {
public:
    void Add(qint64 from, qint64 to) {
        auto at = ends_.upper_bound(from);
        if (at != ends_.begin() && std::prev(at)->second >= from)
            from = (--at)->first;
        for (; at != ends_.end() && at->first <= to; at = ends_.erase(at))
            to = std::max(to, at->second);
        ends_[from] = to;
    }

    void Remove(qint64 from, qint64 to) {
        auto at = ends_.upper_bound(from);
        if (at != ends_.begin() && std::prev(at)->second > from)
            --at;
        while (at != ends_.end() && at->first < to) {
            const auto [start, stop] = *at;
            at = ends_.erase(at);
            if (start < from)
                ends_[start] = from;
            if (stop > to)
                ends_[to] = stop;
        }
    }

    bool Touches(qint64 from, qint64 to) const {
        const auto at = ends_.upper_bound(from);
        return (at != ends_.begin() && std::prev(at)->second > from) || (at != ends_.end() && at->first < to);
    }

private:
    std::map<qint64, qint64> ends_; ///< end by start
};

/// Windows locks stack rather than merge, must be undone exactly as they were taken, and block the
/// bytes that they cover. So each file keeps the pieces that it has locked with the system apart from
/// the ranges that it holds: a lock that a range held in part only completes, and unlocking a range
/// gives up a piece only when none of it is held any more. Until then the rest of the piece stays
/// locked to others, since unlocking it and locking its held part again would leave a moment in which
/// another handle could take what this one holds.
class Locks {
public:
    Locks(HANDLE file, const QString& path) : file_(file), path_(path) {}
    ~Locks() {
        for (const auto& [offset, piece] : pieces_)
            Release(offset, piece.length);
    }

    Status Take(qint64 offset, qint64 length, LockKind kind, Wait wait) {
        const qint64 end = offset + length;
        const auto first = FirstTouching(offset), last = pieces_.lower_bound(end);
        if (std::any_of(first, last, [&](const auto& entry) { return entry.second.kind != kind; })) {
            // A piece can change kind only whole: a range that one covers only in part is refused.
            if (first->first != offset || first->second.length != length)
                return WindowsFailure("lock", path_, ERROR_LOCK_VIOLATION);
            return Convert(first, wait);
        }

        std::vector<qint64> taken;
        for (qint64 at = offset; at < end;) {
            const auto next = pieces_.upper_bound(at);
            if (next != pieces_.begin()) {
                const auto& [start, piece] = *std::prev(next);
                if (start + piece.length > at) {
                    at = start + piece.length;
                    continue;
                }
            }
            const qint64 gap_end = next == pieces_.end() ? end : std::min(end, next->first);
            if (const DWORD error = Acquire(at, gap_end - at, kind, wait)) {
                for (const qint64 start : taken) {
                    Release(start, pieces_[start].length);
                    pieces_.erase(start);
                }
                return WindowsFailure("lock", path_, error);
            }
            pieces_[at] = {gap_end - at, kind};
            taken.push_back(at);
            at = gap_end;
        }
        held_.Add(offset, end);
        return {};
    }

    Status Give(qint64 offset, qint64 length) {
        held_.Remove(offset, offset + length);
        DWORD error = 0;
        for (auto at = FirstTouching(offset); at != pieces_.end() && at->first < offset + length;) {
            const auto& [start, piece] = *at;
            if (held_.Touches(start, start + piece.length)) {
                ++at;
                continue;
            }
            if (const DWORD refused = Release(start, piece.length))
                error = refused;
            at = pieces_.erase(at);
        }
        return error ? WindowsFailure("unlock", path_, error) : Status();
    }

private:
    struct Piece {
        qint64 length;
        LockKind kind;
    };
    using Pieces = std::map<qint64, Piece>;

    Pieces::iterator FirstTouching(qint64 offset) {
        auto at = pieces_.lower_bound(offset);
        if (at != pieces_.begin() && std::prev(at)->first + std::prev(at)->second.length > offset)
            --at;
        return at;
    }

    /// A handle may add a shared lock to its own exclusive one, and the first unlock then ends the
    /// exclusive one: that turns it into a shared one with no moment between. The other way has one,
    /// and should another handle take the piece in it, the piece is lost: the failure says so.
    Status Convert(Pieces::iterator at, Wait wait) {
        const auto [offset, piece] = *at;
        if (piece.kind == LockKind::Exclusive) {
            if (const DWORD error = Acquire(offset, piece.length, LockKind::Shared, wait))
                return WindowsFailure("lock", path_, error);
            Release(offset, piece.length);
            at->second.kind = LockKind::Shared;
        } else {
            Release(offset, piece.length);
            const DWORD error = Acquire(offset, piece.length, LockKind::Exclusive, wait);
            if (error == 0) {
                at->second.kind = LockKind::Exclusive;
            } else {
                if (Acquire(offset, piece.length, LockKind::Shared, Wait::No) == 0)
                    return WindowsFailure("lock", path_, error);
                pieces_.erase(at);
                held_.Remove(offset, offset + piece.length);
                Failure lost = WindowsFailure("lock", path_, error);
                lost.text = QString("Cannot lock %1: another user took it while its shared lock was being "
                                    "made exclusive, and it is held no more")
                                .arg(path_);
                return lost;
            }
        }
        held_.Add(offset, offset + piece.length);
        return {};
    }

    DWORD Acquire(qint64 offset, qint64 length, LockKind kind, Wait wait) {
        OVERLAPPED at = At(offset);
        const DWORD flags = (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) |
                            (wait == Wait::No ? LOCKFILE_FAIL_IMMEDIATELY : 0);
        return LockFileEx(file_, flags, 0, DWORD(length), DWORD(length >> 32), &at) ? 0 : GetLastError();
    }

    DWORD Release(qint64 offset, qint64 length) {
        OVERLAPPED at = At(offset);
        return UnlockFileEx(file_, 0, DWORD(length), DWORD(length >> 32), &at) ? 0 : GetLastError();
    }

    HANDLE file_;
    const QString& path_;
    Pieces pieces_; ///< by offset, as locked with the system; they never overlap
    Ranges held_;   ///< what the file holds, all within pieces
};

class WindowsFile final : public File {
public:
    WindowsFile(Descriptor handle, QString path)
        : handle_(std::move(handle)), path_(std::move(path)), locks_(Handle(), path_) {}

    const QString& Path() const override { return path_; }

    Result<qint64> Size() const override {
        LARGE_INTEGER size;
        VU_TRY(Checked(GetFileSizeEx(Handle(), &size), "measure", path_));
        return size.QuadPart;
    }

    Result<qint64> Read(qint64 offset, std::span<char> into) const override {
        qint64 done = 0;
        while (done < std::ssize(into)) {
            OVERLAPPED at = At(offset + done);
            DWORD count = 0;
            const auto wanted = DWORD(std::min(std::ssize(into) - done, kMostAtOnce));
            if (!ReadFile(Handle(), into.data() + done, wanted, &count, &at) &&
                GetLastError() != ERROR_HANDLE_EOF)
                return LastFailure("read", path_);
            if (count == 0)
                break;
            done += count;
        }
        return done;
    }

    Status Write(qint64 offset, QByteArrayView bytes) override {
        while (!bytes.isEmpty()) {
            OVERLAPPED at = At(offset);
            DWORD count = 0;
            const auto wanted = DWORD(std::min(bytes.size(), kMostAtOnce));
            VU_TRY(Checked(WriteFile(Handle(), bytes.data(), wanted, &count, &at), "write", path_));
            bytes = bytes.sliced(count);
            offset += count;
        }
        return {};
    }

    Status Resize(qint64 size) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = size;
        return Checked(SetFileInformationByHandle(Handle(), FileEndOfFileInfo, &end, sizeof end), "resize",
                       path_);
    }

    Status Sync() override { return Checked(FlushFileBuffers(Handle()), "save", path_); }

    Status Lock(qint64 offset, qint64 length, LockKind kind, Wait wait) override {
        return locks_.Take(offset, length, kind, wait);
    }

    Status Unlock(qint64 offset, qint64 length) override { return locks_.Give(offset, length); }

private:
    HANDLE Handle() const { return handle_.Get<HANDLE>(); }

    Descriptor handle_;
    QString path_;
    Locks locks_;
};

/// Runs a system call that takes the path as Windows spells it.
Status CallOn(const QString& path, const char* verb, auto call) {
    return Checked(call(WidePath(Resolve(path)).c_str()), verb, path);
}

/// Whether a refusal to rename or remove came from a handle that is open on the file.
bool IsOpenElsewhere(const QString& path) {
    const auto claim = OpenHandle(path, GENERIC_READ, kAlone, OPEN_EXISTING, "open");
    return !claim && claim.Error().kind == Failure::InUse;
}

class WindowsFileSystem final : public FileSystem {
public:
    Result<std::unique_ptr<File>> Open(const QString& path, OpenMode mode) override {
        const QString resolved = Resolve(path);
        const DWORD access = GENERIC_READ | (mode.access == Access::ReadWrite ? GENERIC_WRITE : 0);
        const DWORD share = mode.share == Share::Shared ? kShared : kAlone;
        auto handle = OpenHandle(resolved, access, share, kCreations[int(mode.creation)], "open");
        VU_TRY(handle);
        auto file = std::make_unique<WindowsFile>(std::move(*handle), resolved);
        if (mode.creation == Creation::Truncate)
            VU_TRY(file->Resize(0));
        return file;
    }

    Result<FileInfo> Info(const QString& path) override {
        // Windows would take "missing/.." for the folder above, where there is no "missing" to go up from.
        if (const QString name = FileNameOf(path);
            (name == "." || name == "..") && !IsFolderPath(FolderOf(path)))
            return WindowsFailure("find", path, ERROR_PATH_NOT_FOUND);
        VU_TRY(CallOn(path, "find", [](const wchar_t* name) {
            return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES;
        }));
        return Describe(QFileInfo(Resolve(path)));
    }

    Result<std::vector<FileInfo>> List(const QString& folder) override {
        const QString resolved = Resolve(folder);
        VU_TRY(MustBeFolder(resolved, "list"));
        return ListFolder(resolved);
    }

    Status Remove(const QString& path) override {
        const Status removed = CallOn(path, "delete", DeleteFileW);
        return removed || !IsOpenElsewhere(Resolve(path)) ? removed : InUse("delete", path);
    }

    Status Rename(const QString& from, const QString& to) override {
        const QString source = Resolve(from);
        const QString target = Resolve(to);
        const Status renamed = CallOn(source, "rename", [&](const wchar_t* name) {
            return MoveFileExW(name, WidePath(target).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        });
        if (renamed || renamed.Error().kind == Failure::InUse)
            return renamed;
        if (IsOpenElsewhere(source))
            return InUse("rename", source);
        return IsOpenElsewhere(target) ? InUse("replace", target) : renamed;
    }

    Status MakeFolder(const QString& path) override {
        return CallOn(path, "create", [](const wchar_t* name) { return CreateDirectoryW(name, nullptr); });
    }

    Status RemoveFolder(const QString& path) override { return CallOn(path, "delete", RemoveDirectoryW); }

    // The file system keeps a folder's entries in its journal, and a rename writes through.
    Status SyncFolder(const QString& folder) override {
        return MustBeFolder(Resolve(folder.isEmpty() ? "." : folder), "save");
    }

    Result<DiskSpace> Space(const QString& path) override {
        QString folder = Resolve(path);
        if (!IsFolderPath(folder))
            folder = FolderOf(folder);
        ULARGE_INTEGER free, total;
        VU_TRY(CallOn(folder, "measure", [&](const wchar_t* name) {
            return GetDiskFreeSpaceExW(name, &free, &total, nullptr);
        }));
        return DiskSpace{qint64(free.QuadPart), qint64(total.QuadPart)};
    }

private:
    static Failure InUse(const char* verb, const QString& path) {
        return WindowsFailure(verb, path, ERROR_SHARING_VIOLATION);
    }

    static Status MustBeFolder(const QString& resolved, const char* verb) {
        if (IsFolderPath(resolved))
            return {};
        const DWORD code = GetFileAttributesW(WidePath(resolved).c_str()) == INVALID_FILE_ATTRIBUTES
                               ? GetLastError()
                               : ERROR_DIRECTORY;
        return WindowsFailure(verb, resolved, code);
    }
};

} // namespace

const bool File::kUnlocksInPart = false;

quint32 AttributesOf(const QFileInfo& entry) {
    const DWORD attributes = GetFileAttributesW(WidePath(entry.absoluteFilePath()).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes;
    return entry.isDir() ? kAttrDirectory : 0;
}

FileSystem& NativeDisk() {
    static WindowsFileSystem disk;
    return disk;
}

} // namespace sys
