#pragma once

#include <QString>

#include "platform/runtime/result.h"

namespace sys {

/// What the process does as it ends; replaced through Seam<Process>.
class Process {
public:
    virtual ~Process() = default;
    /// Saves the settings and flushes the standard streams, but runs no destructor. A
    /// replacement must throw.
    virtual void Exit(int code);
    /// Disconnects the network drive mounted there, even with files open on it.
    virtual Status Unmount(const QString& mount_point);
};

Process& TheProcess();

/// Ends the process with the code at once, running nothing more of it: no setting is saved, no stream
/// flushed and no library told, as another thread may hold any lock that they would take.
[[noreturn]] void EndAtOnce(int code);

/// A fault of the process itself, or an exception that nothing caught.
struct Crash {
    QString description;
    bool pageLost = false; ///< the file behind a part of the memory can no longer be read
};

/// Calls `handler` on the stack of the next crash. It must end the process; a second fault does so at once.
void OnCrash(void (*handler)(const Crash&));

/// The operating system's words for a failure: for its system code when it has one, else for its errno.
QString OsErrorText(int code, int system_code = 0);
/// Whether a failure's errno means that the disk, or the user's share of it, is full.
bool MeansDiskFull(int code);
/// Whether a failure's errno means that the network drive under an open file has gone.
bool MeansLostConnection(int code);

} // namespace sys
