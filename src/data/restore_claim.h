#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "foundation/boxes.h"
#include "platform/runtime/result.h"

class QObject;
namespace sys {
class File;
}

// A restore's claim on the books of a data folder: the marker RESTORE.RUN in the folder itself, created anew
// and never through a link, naming the computer, the time and whether the erase of the books has begun. The
// restoring copy holds a lock on it for as long as it runs, so that every computer tells a running restore
// (held) from a stopped one (there, but held by nobody). While the marker is there no other copy starts,
// writes, backs up or takes the books alone.

/// What the marker of a data folder says.
struct RestoreMark {
    enum State { None, Running, Stopped } state = None;
    QString computer, since; ///< of the restore, as it wrote them
    QString token;           ///< the restore's own, also in its failure marker
    bool erasing = false;    ///< the erase of the books had begun
};

/// The file name of the marker in a data folder.
QString RestoreMarkPath(const QString& folder);

/// A failure when the marker cannot be read (a folder or a link in its place): it names the file.
Result<RestoreMark> ReadRestoreMark(const QString& folder);

/// Whether the restore of the marker was this copy's, on this computer.
bool IsOwnRestore(const RestoreMark& mark);

/// InUse, saying which computer restores, while a restore of another copy of the program runs or stopped on
/// the books of `folder`; fine beside this copy's own restore.
Status CheckNoRestore(const QString& folder);

/// CheckNoRestore, with a box that asks whether to try again; false once the user says no. For the writing
/// units, which then write nothing.
bool AllowedBesideRestore(QObject* owner, const QString& folder);
/// The title of a box about `refused`, CheckNoRestore's or a failure to keep a restore out.
QString RefusalTitle(const Failure& refused);
/// The box of AllowedBesideRestore for `refused`, CheckNoRestore's; true for Yes. `if_not` says what No
/// leaves.
bool AskAgainBesideRestore(QObject* owner, const Failure& refused, const QString& if_not);

/// Keeps a restore of the books of a data folder from beginning while it lives. A start holds one from before
/// its look at the marker until its work on the books is done, and so does each step that has the books
/// alone: a restore that makes its marker meanwhile waits a moment for them, then is refused. What begins
/// once the marker is there sees it. Held shared, past the end of the file RESTORE.LCK of the data folder.
class [[nodiscard]] RestoreKeptOut {
public:
    /// Holds nothing where the folder is not there yet. InUse for the moment that a restore takes its claim.
    static Result<std::unique_ptr<RestoreKeptOut>> Take(const QString& folder);
    ~RestoreKeptOut();

private:
    explicit RestoreKeptOut(std::unique_ptr<sys::File> file);
    std::unique_ptr<sys::File> file_;
};

/// A RestoreKeptOut once CheckNoRestore passes. While it does not, nothing is held and a box asks whether to
/// try again; null once the user says no, and `if_not` says what that leaves.
std::unique_ptr<RestoreKeptOut> KeepRestoreOut(QObject* owner, const QString& folder, const QString& if_not);

/// The claim of a running restore, held for as long as it lives. Its marker stays behind it unless Finish
/// removes it, as a stopped restore's does.
class [[nodiscard]] RestoreClaim {
public:
    /// InUse, naming the computer, when another restore runs or stopped there; InUse too, saying so, when a
    /// start or a step that has the books alone does not end within a lock's patience.
    static Result<std::unique_ptr<RestoreClaim>> Take(const QString& folder);
    ~RestoreClaim();
    RestoreClaim(const RestoreClaim&) = delete;
    RestoreClaim& operator=(const RestoreClaim&) = delete;

    /// Written in the failure marker too, which ties the safety backup to this restore.
    const QString& Token() const { return mark_.token; }
    /// Records, durably, that the erase of the books begins: from now on a start puts the safety backup back.
    Status MarkErasing();
    /// Records, durably, that the books are in place again, old or new: no start need put them back.
    Status MarkBooksInPlace();
    /// Lets go, and removes the marker.
    Status Finish();

private:
    RestoreClaim(QString folder, std::unique_ptr<sys::File> file, RestoreMark mark);
    Status WriteMark();
    /// Lets go of the lock. The marker stays only where the erase began, for the next start of this copy,
    /// which puts the books back: so before a box that tells, or the error report, after which Finish does
    /// nothing.
    Status LetGo();

    QString folder_;
    std::unique_ptr<sys::File> file_;
    RestoreMark mark_;
    std::optional<HeldForOthers> box_guard_;
};

/// Removes the marker of a restore that stopped, once the books are in place again. Missing is fine.
Status DropStoppedRestoreMark(const QString& folder);
