#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>

#include "foundation/boxes.h"
#include "platform/runtime/result.h"
#include "platform/table/work_area.h"

class QObject;
namespace sys {
class File;
}

// The books hold: a lock pair past the data of M_TRANSA.QZ2 that makes every backup the books of one moment.
// Each unit of writing (a new sale from its ID to its header, a change from its journal's creation to its
// removal, the put-back of a stopped change) holds it shared for its whole length; a backup holds it
// exclusively for the moment it takes to bring its own copy of the folder up to date. A writer takes a
// "pending" byte shared only on its way in, and a backup takes that byte exclusively before it waits for the
// writers to end, so that a stream of writers cannot keep a backup out for ever. Every wait is bounded.
//
// A backup copies the books beside the writers, brings its copy up to date beside them in rounds, each with
// what was written during the one before, and then under the hold, so that the hold's work is what was
// written during the last round. While it copies, it holds a third byte exclusively: a writer
// that finds it held notes each record that it writes over (in place, or over an append taken back, or all of
// a table) in the list of rewrites before it writes it, and the backup reads that list under its hold. A
// writing unit looks once, within its hold: a backup begins only under a hold of its own. A write outside any
// unit holds the byte shared while it writes, or notes itself.
//
// A copy that has the books alone (a clearing, a pack) holds their settings table exclusively for its whole
// run, from before its first exclusive open until its tables are shared again, and a backup holds that
// table open from before its first open of the books until its copy is up to date. So neither begins while
// the other runs, even where a pack closes the table it packs for a moment to put the packed file in place.

/// Where the hold, the pending byte and the copying byte lie in M_TRANSA.QZ2: past the table's latch and the
/// locks of all its records.
inline constexpr qint64 kBooksHoldByte = (qint64{1} << 48) + (qint64{1} << 32);
inline constexpr qint64 kBooksPendingByte = kBooksHoldByte + 1;
inline constexpr qint64 kBooksCopyByte = kBooksHoldByte + 2;

/// The list of rewrites in the data folder: a line "TABLE FIRST COUNT" for each, COUNT 0 for a whole table.
inline const QString kRewritesFile = "REWRITES.LST";

/// How long a writer or a backup waits for the other before it gives up or asks.
inline constexpr std::chrono::milliseconds kBooksHoldWait{5000};

/// A writing unit's shared hold, for as long as it lives. Holds nest within a process. When another
/// computer's backup keeps it out beyond kBooksHoldWait, a box asks whether to try again; No leaves it
/// untaken, and the caller writes nothing. Where this copy has the sales tables alone, or they are closed,
/// nobody can back them up meanwhile and nothing is locked.
///
/// No box comes while it is held: one on the unit's way raises UnitGivenUp instead (see HeldForOthers), which
/// the owner of the outermost hold catches, puts right what it can within the hold and shows after it.
class [[nodiscard]] BooksHold {
public:
    explicit BooksHold(QObject* owner);
    ~BooksHold();
    BooksHold(const BooksHold&) = delete;
    BooksHold& operator=(const BooksHold&) = delete;

    explicit operator bool() const { return held_; }

private:
    bool held_ = false;
    bool counted_ = false;
};

/// Whether a BooksHold of this process holds the books now.
bool BooksHeldHere();

/// Within a BooksHold, raises UnitGivenUp when a box let go of it meanwhile (one of a window's code that ran
/// inside a pump), or when the sales table closed and the hold could not be kept: a backup may have taken the
/// books since, and what is left of the unit would give them no one moment. Called before the write that
/// makes a unit's work part of the books.
void CheckBooksHoldKept();

/// Within the books hold no box may come, and another's lock, which refuses a step, is let go of in a moment:
/// tries `step` again while it is refused so, for about two seconds in all, each try refused at once instead
/// of waiting for another's latch, and running no window's code meanwhile (a writer stopped on another
/// computer must not keep every backup out). Outside the hold, tries it once. What is still refused is the
/// caller's to tell once it has let go, or to end the unit with.
Status TryInHold(const std::function<Status()>& step);

/// The text of the failure of BooksFreeze::Take and BooksCopy::Begin when another copy of the program has the
/// books alone.
inline const QString kBooksTakenAlone =
    "Another computer has the books alone, to clear old data or pack them";

/// The text of BooksFreeze::Take's failure when another computer's backup has the books.
inline const QString kBackupElsewhere = "Another computer is backing up these books";

/// A backup's exclusive hold of the books in the data folder `folder`, for as long as it lives. InUse,
/// naming what waits, when the writers have not ended within kBooksHoldWait; InUse with the text
/// kBackupElsewhere when another backup kept it out so long, and with kBooksTakenAlone when another copy had
/// the books alone so long.
class [[nodiscard]] BooksFreeze {
public:
    static Result<std::unique_ptr<BooksFreeze>> Take(const QString& folder);
    ~BooksFreeze();
    /// A failure, saying why, when a box let go of the freeze meanwhile: what was read under it is then of
    /// no one moment.
    Status Kept() const;

private:
    BooksFreeze(std::unique_ptr<sys::File> settings, std::unique_ptr<sys::File> file);
    std::unique_ptr<sys::File> settings_;
    std::unique_ptr<sys::File> file_;
    HeldForOthers box_guard_;
};

/// From now on every write over a record of the books in the data folder checks for a backup that copies
/// them. Called by every opening of the tables.
void WatchBooksRewrites();

/// Runs `replace`, which puts another file in the place of the file `path` of the books by a rename over it,
/// otherwise than through the table layer: a backup that copies meanwhile copies that file again whole under
/// its hold, and none begins before `replace` has ended. False, after a box, when that cannot be noted, and
/// nothing is replaced; else what `replace` gives.
bool ReplaceBooksFile(QObject* owner, const QString& path, const std::function<bool()>& replace);

/// A backup's copy of the books in the data folder `folder`, from before its first read until its copy is up
/// to date. Its list begins empty, whatever a stopped backup left, and a link or a FIFO under its name goes
/// first. Missing without a sales table, where nothing is written meanwhile; InUse, naming what waits, when
/// another backup copies or the writers have not ended within kBooksHoldWait, as BooksFreeze::Take's; Io,
/// naming it, when a folder stands under the list's name. No other copy has the books alone meanwhile.
class [[nodiscard]] BooksCopy {
public:
    static Result<std::unique_ptr<BooksCopy>> Begin(const QString& folder);
    /// Empties the list, unless a writer is noting meanwhile.
    ~BooksCopy();

    struct Rewrite {
        table::RecNo first = 0, count = 0; ///< count 0: all of the table
    };
    /// Waits for every write noted in the list so far to end: the units under way, and the writers outside
    /// any unit that are mid-write. Gives the list's size before the wait, so that what is copied from now on
    /// reflects each write noted before it, or a later one, which is noted past it. InUse, naming what waits,
    /// when they have not ended within kBooksHoldWait.
    Result<qint64> Barrier();
    /// The rewrites of the table file `name` noted from the list's size `since` (0: all of them) up to its
    /// size `until`, or to its end. Asked under the hold just before each table is brought up to date, so
    /// that what a writer outside any unit noted before its write is seen whenever that write can be.
    Result<std::vector<Rewrite>> RewritesOf(const QString& name, qint64 since = 0,
                                            qint64 until = std::numeric_limits<qint64>::max());

private:
    BooksCopy(QString folder, std::unique_ptr<sys::File> settings, std::unique_ptr<sys::File> file)
        : folder_(std::move(folder)), settings_(std::move(settings)), file_(std::move(file)) {}
    /// Opens the list once it is there: a writer makes it with its first note.
    Status OpenList();
    QString folder_;
    std::unique_ptr<sys::File> settings_; ///< let go of last
    std::unique_ptr<sys::File> file_, list_;
    struct Note {
        QString table;
        Rewrite rewrite;
        qint64 end; ///< where its line ends in the list
    };
    std::vector<Note> notes_;
    qint64 read_ = 0;
};
