#include "platform/system/file_system_win32.h"

#include <QDirIterator>
#include <QFileInfo>
#include <chrono>
#include <map>

#include "platform/system/file_system.h"
#include "platform/system/files.h"
#include "platform/system/native_win32.h"
#include "platform/system/seam.h"
#include "platform/system/waiting.h"

namespace sys {
namespace {

/// What one call reads or writes at most.
constexpr qint64 kMostAtOnce = qint64{1} << 30;

/// The share modes. Nobody's handle shares deleting, so an open file can be neither removed nor renamed.
/// An exclusive File still lets others read beside it, as a virus scanner or a backup program wants to,
/// so a handle that lets nobody read is always another program's. It also asks for the right to delete,
/// which keeps out every open that does not share deleting, as no File of this layer does, in this build
/// or an earlier one: CreateFile's FILE_SHARE_DELETE, "If this flag is not specified, but the file or
/// device has been opened for delete access, the function fails." So another copy is refused at the
/// open, never left to wait for the presence byte. That right is one that replacing a file needs anyway.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kAlone = FILE_SHARE_READ;
constexpr DWORD kAloneAccess = DELETE;
constexpr DWORD kNothing = 0;
constexpr DWORD kAnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// Every File locks this byte, past all that it may lock itself: a shared File shares it, an exclusive
/// one holds it alone. No other program locks it, so it tells the holds of this layer, in any process and
/// on any computer, from another program's.
constexpr qint64 kPresence = File::kLockLimit;
/// How long a file that another program holds for a moment after it was written (a virus scanner, the
/// search indexer, a backup program) is tried again before it counts as in use, and how often.
constexpr auto kPatience = std::chrono::seconds(2);
constexpr DWORD kPauseMs = 25;
/// How long another copy's test of the presence byte (HolderOf's) may keep it: a look lasts microseconds.
constexpr auto kLookPatience = std::chrono::milliseconds(100);
/// How long a refused test of the presence byte is tried again before it counts as a File's hold, so that
/// another copy's look at the same moment is not taken for one.
constexpr auto kTestPatience = std::chrono::milliseconds(50);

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
Failure OpenFailure(const char* verb, const QString& path, DWORD code) {
    if (code == ERROR_ACCESS_DENIED && IsFolderPath(path)) {
        Failure failure = OsFailure(verb, path, EISDIR);
        failure.systemCode = int(code);
        return failure;
    }
    return WindowsFailure(verb, path, code);
}

FileCalls& Calls() {
    static FileCalls usual;
    return Seam<FileCalls>::Or(usual);
}

Descriptor RawOpen(const QString& path, DWORD access, DWORD share, DWORD creation = OPEN_EXISTING,
                   DWORD flags = 0) {
    return Descriptor(reinterpret_cast<Descriptor::Native>(
        Calls().Open(WidePath(path).c_str(), access, share, creation, FILE_ATTRIBUTE_NORMAL | flags)));
}

bool IsOpen(const Descriptor& handle) {
    return handle.Get<HANDLE>() != INVALID_HANDLE_VALUE;
}

bool IsReparsePoint(const Descriptor& handle) {
    BY_HANDLE_FILE_INFORMATION info;
    return !GetFileInformationByHandle(handle.Get<HANDLE>(), &info) ||
           (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

/// What a call needs of the files that it names, which decides whose hold stands in its way: a shared open
/// is kept out only by an exclusive File, anything else by every File. A rename also moves a folder, which
/// Windows refuses while a file inside it is open.
enum class Claim { Shared, Alone, Moving };

/// Who holds a file open so that the claim cannot be had.
enum class Holder { Nobody, Another, Ours };

/// Locks the presence byte as `claim` needs it, without waiting.
BOOL LockPresence(HANDLE file, Claim claim) {
    OVERLAPPED at = At(kPresence);
    return Calls().LockByte(
        file, LOCKFILE_FAIL_IMMEDIATELY | (claim == Claim::Shared ? 0 : LOCKFILE_EXCLUSIVE_LOCK), &at);
}

Holder HolderInside(const QString& folder);

Holder HolderOf(const QString& path, Claim claim) {
    if (claim == Claim::Moving && IsFolderPath(path))
        return HolderInside(path);
    if (IsOpen(RawOpen(path, GENERIC_READ, kNothing)))
        return Holder::Nobody;
    const DWORD code = GetLastError();
    // A file that was removed while another program held it refuses every open, even of its attributes,
    // yet is listed until its last handle goes. A file that may not be read has its attributes read
    // still, and a folder that may not be read lists nothing.
    if (code == ERROR_ACCESS_DENIED) {
        const std::wstring name = WidePath(path);
        const bool refused = Calls().Attributes(name.c_str()) == INVALID_FILE_ATTRIBUTES &&
                             GetLastError() == ERROR_ACCESS_DENIED;
        WIN32_FIND_DATAW found;
        const HANDLE listed = refused ? FindFirstFileW(name.c_str(), &found) : INVALID_HANDLE_VALUE;
        if (listed == INVALID_HANDLE_VALUE)
            return Holder::Nobody;
        FindClose(listed);
        return Holder::Another;
    }
    if (code != ERROR_SHARING_VIOLATION)
        return Holder::Nobody;
    // Every File lets others read beside it.
    const Descriptor beside = RawOpen(path, GENERIC_READ, kAnyShare);
    if (!IsOpen(beside))
        return Holder::Another;
    // Taken as the claim would take it, the presence byte is refused only by the Files in its way: the
    // shared Files of this very process stand in no shared open's way. A test that fails otherwise, as on
    // a share without byte-range locks, tells of no File.
    const auto give_up = std::chrono::steady_clock::now() + kTestPatience;
    while (!LockPresence(beside.Get<HANDLE>(), claim)) {
        if (GetLastError() != ERROR_LOCK_VIOLATION)
            return Holder::Another;
        if (std::chrono::steady_clock::now() >= give_up)
            return Holder::Ours;
        Sleep(0);
    }
    OVERLAPPED at = At(kPresence);
    UnlockFileEx(beside.Get<HANDLE>(), 0, 1, 0, &at);
    return Holder::Another;
}

/// Windows refuses to rename a folder, with "access denied", while any file inside it is open, as a
/// scanner holds each file that it was just handed; Wine renames it. A File of this layer inside is told
/// by its presence byte. Another program's hold of a moment may be over before it is looked for, so the
/// refusal of a folder that holds any file may have come from one.
Holder HolderInside(const QString& folder) {
    const auto everything = QDir::Files | QDir::Hidden | QDir::System;
    QDirIterator inside(folder, everything, QDirIterator::Subdirectories);
    if (!inside.hasNext())
        return Holder::Nobody;
    while (inside.hasNext()) {
        if (HolderOf(inside.next(), Claim::Alone) == Holder::Ours)
            return Holder::Ours;
    }
    return Holder::Another;
}

/// Why a call that Patiently ran failed: the system's error, and the file that was held, if one was, and
/// by whom.
struct Refusal {
    DWORD code = 0;
    const QString* held = nullptr;
    Holder holder = Holder::Nobody;
};

/// The failure of a call that Patiently ran, told by whom the file was held.
Failure Refused(Failure failure, const Refusal& refusal) {
    failure.byAnotherProgram = refusal.holder == Holder::Another;
    return failure;
}

/// Runs `call`, a system call on the files `paths` that returns whether it succeeded, again for as long
/// as another program holds one of them, up to kPatience, with the program's windows drawn in the pauses.
/// A hold of this layer's is no moment's: the marker files rely on its refusal, which comes at once.
Refusal Patiently(std::initializer_list<const QString*> paths, Claim claim,
                  const std::function<bool()>& call) {
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    bool unexplained = false; ///< the last refusal came with nobody holding the files
    while (!call()) {
        const DWORD code = GetLastError();
        if (code != ERROR_SHARING_VIOLATION && code != ERROR_LOCK_VIOLATION && code != ERROR_ACCESS_DENIED)
            return {code};
        Holder holder = Holder::Nobody;
        const QString* held = nullptr;
        for (const QString* path : paths) {
            if (const Holder found = HolderOf(*path, claim); found > holder)
                std::tie(holder, held) = std::tuple(found, path);
        }
        // Refused with nobody holding either file, it lacks a right or the file is read-only, unless the
        // hold ended between the refusal and the look: then a second try succeeds at once.
        if (holder == Holder::Nobody && code == ERROR_ACCESS_DENIED) {
            if (std::exchange(unexplained, true))
                return {code};
            continue;
        }
        unexplained = false;
        if (holder == Holder::Ours || std::chrono::steady_clock::now() >= give_up)
            return holder == Holder::Nobody ? Refusal{code} : Refusal{ERROR_SHARING_VIOLATION, held, holder};
        std::ignore = WhileDrawing(
            [](Watch&) {
                Sleep(kPauseMs);
                return Status();
            },
            kPatience, {});
    }
    return {};
}

/// Takes the presence byte of a file just opened, before anyone can see the file open. The share modes keep
/// out every File that would refuse it, so a refusal is another copy's test of a moment (HolderOf's), which
/// is waited out, up to kLookPatience. False when it lasts longer, as beside an earlier build's exclusive
/// File, which lets others read; a file system without locks lets it go.
bool TakePresence(HANDLE file, Claim claim) {
    const auto give_up = std::chrono::steady_clock::now() + kLookPatience;
    while (!LockPresence(file, claim)) {
        if (GetLastError() != ERROR_LOCK_VIOLATION)
            return true;
        if (std::chrono::steady_clock::now() >= give_up)
            return false;
        Sleep(1);
    }
    return true;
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
                return Refused(error, wait);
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
                    return Refused(error, wait);
                pieces_.erase(at);
                held_.Remove(offset, offset + piece.length);
                Failure lost = WindowsFailure("lock", path_, error);
                lost.text = QString("Cannot lock %1: another user took it while its shared lock was being "
                                    "made exclusive, and it is held no more")
                                .arg(Shown(path_));
                return lost;
            }
        }
        held_.Add(offset, offset + piece.length);
        return {};
    }

    /// Whether a refused lock is held by another handle.
    static bool IsHeld(DWORD error) {
        return error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION;
    }

    Failure Refused(DWORD error, Wait wait) const {
        const bool waited = wait == Wait::Yes && IsHeld(error);
        return WindowsFailure("lock", path_, error, waited ? kLockHeldTooLong : QString());
    }

    /// A wait polls, since LockFileEx would wait for good.
    DWORD Acquire(qint64 offset, qint64 length, LockKind kind, Wait wait) {
        const auto attempt = [&] {
            OVERLAPPED at = At(offset);
            const DWORD flags =
                (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
            return int(Calls().LockRange(file_, flags, length, &at) ? 0 : GetLastError());
        };
        const auto held = [](int code) { return IsHeld(DWORD(code)); };
        return DWORD(wait == Wait::Yes ? WaitForLock(attempt, held) : attempt());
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
    const QString resolved = Resolve(path);
    VU_TRY(CheckLevels(resolved, verb));
    return Checked(call(WidePath(resolved).c_str()), verb, path);
}

class WindowsFileSystem final : public FileSystem {
public:
    Result<std::unique_ptr<File>> Open(const QString& path, OpenMode mode) override {
        const QString resolved = Resolve(path);
        const DWORD access = GENERIC_READ | (mode.access == Access::ReadWrite ? GENERIC_WRITE : 0) |
                             (mode.share == Share::Shared ? 0 : kAloneAccess);
        const DWORD share = mode.share == Share::Shared ? kShared : kAlone;
        VU_TRY(CheckLevels(resolved, "open"));
        const Claim claim = mode.share == Share::Shared ? Claim::Shared : Claim::Alone;
        // The reparse point itself is opened, to be refused. A new file is never made through one: CREATE_NEW
        // would follow a link that leads nowhere and make its target.
        const bool refuse_links = mode.links == Links::Refuse || mode.creation == Creation::MustBeNew;
        const DWORD flags = refuse_links ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
        Descriptor handle(-1);
        if (const Refusal refusal = Patiently({&resolved}, claim,
                                              [&] {
                                                  handle = RawOpen(resolved, access, share,
                                                                   kCreations[int(mode.creation)], flags);
                                                  return IsOpen(handle);
                                              });
            refusal.code)
            return Refused(OpenFailure("open", resolved, refusal.code), refusal);
        if (flags && IsReparsePoint(handle))
            return WindowsFailure("open", resolved, ERROR_CANT_ACCESS_FILE, "It is a link to another file");
        if (!TakePresence(handle.Get<HANDLE>(), claim))
            return WindowsFailure("open", resolved, ERROR_SHARING_VIOLATION);
        auto file = std::make_unique<WindowsFile>(std::move(handle), resolved);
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
        VU_TRY(CheckLevels(resolved, "list"));
        VU_TRY(MustBeFolder(resolved, "list"));
        return ListFolder(resolved);
    }

    Status Remove(const QString& path) override {
        const QString resolved = Resolve(path);
        VU_TRY(CheckLevels(resolved, "delete"));
        const Refusal refusal =
            Patiently({&resolved}, Claim::Alone, [&] { return DeleteFileW(WidePath(resolved).c_str()); });
        return refusal.code ? Refused(WindowsFailure("delete", path, refusal.code), refusal) : Status();
    }

    Status Rename(const QString& from, const QString& to) override { return Move(from, to, true); }

    Status RenameNew(const QString& from, const QString& to) override { return Move(from, to, false); }

    Status Move(const QString& from, const QString& to, bool replace) {
        const QString source = Resolve(from);
        const QString target = Resolve(to);
        VU_TRY(CheckLevels(source, "rename"));
        VU_TRY(CheckLevels(target, "rename"));
        // MoveFileEx: MOVEFILE_REPLACE_EXISTING "cannot be used if lpNewFileName or lpExistingFileName names
        // a directory".
        const bool folder = IsFolderPath(source);
        const DWORD flags = MOVEFILE_WRITE_THROUGH | (folder || !replace ? 0 : MOVEFILE_REPLACE_EXISTING);
        const Refusal refusal = Patiently({&source, &target}, folder ? Claim::Moving : Claim::Alone, [&] {
            return Calls().Move(WidePath(source).c_str(), WidePath(target).c_str(), flags);
        });
        // The failure names the file that stood in the way.
        if (refusal.held == &target)
            return Refused(WindowsFailure("replace", target, refusal.code), refusal);
        return refusal.code ? Refused(WindowsFailure("rename", source, refusal.code), refusal) : Status();
    }

    Status MakeFolder(const QString& path) override {
        return CallOn(path, "create", [](const wchar_t* name) { return CreateDirectoryW(name, nullptr); });
    }

    Status RemoveFolder(const QString& path) override { return CallOn(path, "delete", RemoveDirectoryW); }

    // Flushing a folder's handle writes its entries and has the disk empty its cache (NTFS, ReFS, FAT,
    // exFAT). A share's redirector may have no such flush: the server keeps the entries itself.
    Status SyncFolder(const QString& folder) override {
        const QString resolved = Resolve(folder.isEmpty() ? "." : folder);
        VU_TRY(MustBeFolder(resolved, "save"));
        const Descriptor handle(reinterpret_cast<Descriptor::Native>(
            CreateFileW(WidePath(resolved).c_str(), GENERIC_WRITE, kAnyShare, nullptr, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
        if (!IsOpen(handle))
            return LastFailure("save", resolved);
        if (FlushFileBuffers(handle.Get<HANDLE>()))
            return {};
        const DWORD code = GetLastError();
        const bool unsupported = code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED;
        return unsupported ? Status() : WindowsFailure("save", resolved, code);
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

Status CheckRemovable(const QString& path) {
    const QString resolved = Resolve(path);
    VU_TRY(CheckLevels(resolved, "delete"));
    // DeleteFileW refuses a read-only file, and needs the right to delete beside every other handle, which
    // a handle that does not share deleting refuses. The attribute is asked for itself, for under Wine an
    // administrator opens a read-only file for writing.
    const DWORD attributes = GetFileAttributesW(WidePath(resolved).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return WindowsFailure("delete", path, ERROR_ACCESS_DENIED);
    const Refusal refusal =
        Patiently({&resolved}, Claim::Alone, [&] { return IsOpen(RawOpen(resolved, DELETE, kAnyShare)); });
    return refusal.code ? Refused(WindowsFailure("delete", path, refusal.code), refusal) : Status();
}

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
