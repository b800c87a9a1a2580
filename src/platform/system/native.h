#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/result.h"

class QFileInfo;

// What this folder's sources share in talking to the operating system.
namespace sys {

class FileSystem;
struct FileInfo;
struct Crash;

/// The disk itself, under any replacement.
FileSystem& NativeDisk();
FileInfo Describe(const QFileInfo& entry);
/// As FileInfo::attributes has them.
quint32 AttributesOf(const QFileInfo& entry);
/// The entries of a folder that exists, spelled as on disk, as FileSystem::List gives them.
std::vector<FileInfo> ListFolder(const QString& folder);
/// How much of the path names its root: "/" here; "C:/" or "//server/share/" on Windows. 0 when relative.
qsizetype RootLength(const QString& path);
/// Whether the path exists with its last level spelled exactly so. The folders may differ in case.
bool ExistsAsSpelled(const QString& path);
/// The path with forward separators and no trailing one: what Resolve looks for first.
QString Spelled(const QString& path);
/// Resolve, for a path as Spelled gives it that is not there as spelled.
QString ResolveUnspelled(const QString& spelled);

/// "Cannot <verb> <path>: <the system's reason>", of the kind that fits the errno `code`. The reason is the
/// errno's own words unless given.
Failure OsFailure(const char* verb, const QString& path, int code, const QString& reason = {});

/// The errno of an open refused because what it reached is no file but a pipe or a device: open(2) itself
/// never gives it here, since this layer passes it no flag that it does not know.
inline constexpr int kNoFile = EINVAL;

/// Whether the errno of a refused lock says that another holds it. A share's client (CIFS) answers EACCES
/// where a local file system answers EAGAIN, as fcntl(2) allows.
bool IsLockConflict(int code);

/// The reason of a failed wait for a lock.
inline constexpr char kLockHeldTooLong[] =
    "Another copy of the program holds the books, here or on another computer, and has not let go of them";

/// For a lock that File::Lock is to wait for: runs `attempt`, which tries once and gives the system's code
/// of its refusal or 0, again after short pauses while `held` says that another has the lock, up to
/// File::kLockPatience. Its last code.
int WaitForLock(const std::function<int()>& attempt, bool (*held)(int));

/// The C library's words for an errno.
QString ErrnoText(int code);

/// "Class::Method" of a symbol as the compiler spells it.
QString RoutineName(const char* symbol);
/// Whether a source file is the program's own, not a library header compiled in.
bool IsOurSource(const char* file);

/// The path as the C library's narrow calls (fopen, open) take it, for a library that knows no other: on
/// Windows in the ANSI code page, by its short name where its own does not fit that page, and nothing
/// when neither fits (a volume may keep no short names). Only what exists has a short name.
std::optional<QByteArray> NarrowPath(const QString& path);

struct Mail;
/// Gives the mail client, reached through `handler`, a mail whose attachments are there, as absolute paths,
/// and whose recipients are addresses.
Status DeliverMail(const QString& handler, const Mail& mail);

/// Calls the handler given to OnCrash. From then on, a fault or an uncaught exception ends the process at
/// once, so that one inside the report cannot start it again.
void ReportCrash(const Crash& crash);
/// Has the system's faults of the process reach ReportCrash.
void CatchFaults();
/// Has the system end the process at the next fault.
void StopCatchingFaults();

/// Repeats a system call that a signal interrupted.
auto Uninterrupted(auto call) {
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

/// Owns an open file: a descriptor, or on Windows a handle. -1 is none on either.
class Descriptor {
public:
    using Native = std::intptr_t;

    explicit Descriptor(Native number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() {
        if (number_ != -1)
            Close(number_);
    }

    /// As the system's own type: a descriptor by default, a HANDLE when asked for one.
    template <class T = int>
    T Get() const {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<T>(number_);
        else
            return T(number_);
    }

private:
    static void Close(Native number);

    Native number_;
};

} // namespace sys
