#include "platform/system/file_system.h"

#include <QFileInfo>
#include <map>

#include "platform/system/files.h"
#include "platform/system/native_windows.h"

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
    if (code == ERROR_ACCESS_DENIED && IsFolderPath(path))
        return OsFailure(verb, path, EISDIR);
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

/// Windows locks stack rather than merge, must be undone one by one as they were taken, and block the
/// bytes that they cover. Each file keeps its own pieces, so that it can lock and unlock any range as
/// POSIX allows: a range that it holds already in part is only completed, and unlocking a range ends
/// every piece in it.
class Locks {
public:
    explicit Locks(HANDLE file) : file_(file) {}
    ~Locks() {
        for (const auto& [offset, piece] : pieces_)
            Release(offset, piece.length);
    }

    /// The system's error, or 0. A lock refused because another handle holds one is ERROR_LOCK_VIOLATION.
    DWORD Take(qint64 offset, qint64 length, LockKind kind, Wait wait) {
        const qint64 end = offset + length;
        const auto exact = pieces_.find(offset);
        if (exact != pieces_.end() && exact->second.length == length && exact->second.kind != kind)
            return Convert(exact->first, exact->second, wait);
        if (HoldsOtherKind(offset, end, kind))
            Give(offset, length);

        std::vector<std::pair<qint64, qint64>> taken;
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
                for (const auto& [start, size] : taken) {
                    Release(start, size);
                    pieces_.erase(start);
                }
                return error;
            }
            pieces_[at] = {gap_end - at, kind};
            taken.emplace_back(at, gap_end - at);
            at = gap_end;
        }
        return 0;
    }

    /// Ends what this file holds in the range. A piece that reaches beyond it keeps the rest.
    void Give(qint64 offset, qint64 length) {
        const qint64 end = offset + length;
        auto at = pieces_.lower_bound(offset);
        if (at != pieces_.begin() && std::prev(at)->first + std::prev(at)->second.length > offset)
            --at;
        while (at != pieces_.end() && at->first < end) {
            const auto [start, piece] = *at;
            Release(start, piece.length);
            at = pieces_.erase(at);
            for (const auto& [rest, size] :
                 {std::pair(start, offset - start), std::pair(end, start + piece.length - end)}) {
                if (size > 0 && Acquire(rest, size, piece.kind, Wait::No) == 0)
                    pieces_[rest] = {size, piece.kind};
            }
        }
    }

private:
    struct Piece {
        qint64 length;
        LockKind kind;
    };

    bool HoldsOtherKind(qint64 offset, qint64 end, LockKind kind) const {
        return std::any_of(pieces_.begin(), pieces_.lower_bound(end), [&](const auto& entry) {
            return entry.first + entry.second.length > offset && entry.second.kind != kind;
        });
    }

    /// A handle may add a shared lock to its own exclusive one, and the first unlock then ends the
    /// exclusive one: that turns it into a shared one with no moment between. The other way has one.
    DWORD Convert(qint64 offset, Piece& piece, Wait wait) {
        if (piece.kind == LockKind::Exclusive) {
            if (const DWORD error = Acquire(offset, piece.length, LockKind::Shared, wait))
                return error;
            Release(offset, piece.length);
            piece.kind = LockKind::Shared;
            return 0;
        }
        Release(offset, piece.length);
        const DWORD error = Acquire(offset, piece.length, LockKind::Exclusive, wait);
        if (error == 0)
            piece.kind = LockKind::Exclusive;
        else if (Acquire(offset, piece.length, LockKind::Shared, Wait::No) != 0)
            pieces_.erase(offset);
        return error;
    }

    DWORD Acquire(qint64 offset, qint64 length, LockKind kind, Wait wait) {
        OVERLAPPED at = At(offset);
        const DWORD flags = (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) |
                            (wait == Wait::No ? LOCKFILE_FAIL_IMMEDIATELY : 0);
        return LockFileEx(file_, flags, 0, DWORD(length), DWORD(length >> 32), &at) ? 0 : GetLastError();
    }

    void Release(qint64 offset, qint64 length) {
        OVERLAPPED at = At(offset);
        UnlockFileEx(file_, 0, DWORD(length), DWORD(length >> 32), &at);
    }

    HANDLE file_;
    std::map<qint64, Piece> pieces_; ///< by offset; they never overlap
};

class WindowsFile final : public File {
public:
    WindowsFile(Descriptor handle, QString path)
        : handle_(std::move(handle)), path_(std::move(path)), locks_(Handle()) {}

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
        if (const DWORD error = locks_.Take(offset, length, kind, wait))
            return WindowsFailure("lock", path_, error);
        return {};
    }

    Status Unlock(qint64 offset, qint64 length) override {
        locks_.Give(offset, length);
        return {};
    }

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

FileSystem& NativeDisk() {
    static WindowsFileSystem disk;
    return disk;
}

} // namespace sys
