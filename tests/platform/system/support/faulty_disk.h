#pragma once

#include <functional>

#include "platform/system/seam.h"
#include "tests/platform/system/support/forwarding_disk.h"

/// While it lives it stands between the program and the disk, and goes wrong on request. Only files
/// opened in its lifetime are affected; they may outlive it.
///
/// A "write" is anything that changes the disk: Write, Resize, Sync, an Open that creates or empties
/// a file, Remove, Rename, MakeFolder, RemoveFolder and SyncFolder. To try every crash point:
///
///     for (int n = 1;; ++n) {
///         FaultyDisk disk;
///         disk.StopAt(n);
///         ...work, and close the files...
///         const bool completed = !disk.HasStruck();
///         disk.Heal();
///         ...check the files...
///         if (completed) break;
///     }
class FaultyDisk final : public ForwardingDisk {
public:
    /// Whether the Write that is struck leaves the first half of its bytes on the disk.
    enum Tear { Clean, Torn };

    FaultyDisk();

    /// The nth write from now (1 is the next) fails; those after it work.
    void FailAt(int n, Tear tear = Clean);
    /// The nth write from now and all after it fail, as if the process had died there.
    void StopAt(int n, Tear tear = Clean);
    /// Files can grow by so many more bytes in all; Space reports what is left.
    void FullAfter(qint64 bytes);
    /// Ends every fault, and forgets that one has struck.
    void Heal();
    /// Puts each file's content back to what it was at its last Sync.
    void CutPower();
    /// From now on CutPower also takes back the creations, removals and renames of files that no SyncFolder
    /// of their folder has made safe since.
    void LoseUnsyncedEntries();

    bool HasStruck() const;
    /// How many writes were asked for since this disk was made.
    int Writes() const;

    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override;
    Status Remove(const QString& path) override;
    Status Rename(const QString& from, const QString& to) override;
    Status RenameNew(const QString& from, const QString& to) override;
    Status MakeFolder(const QString& path) override;
    Status RemoveFolder(const QString& path) override;
    Status SyncFolder(const QString& folder) override;
    Result<sys::DiskSpace> Space(const QString& path) override;

private:
    struct State;
    class FaultyFile;

    Status Move(const QString& from, const QString& to, const std::function<Status()>& move);

    std::shared_ptr<State> state_;
    Seam<sys::FileSystem> seam_{*this};
};
