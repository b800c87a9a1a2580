#pragma once

#include <QString>
#include <chrono>
#include <memory>

#include "foundation/boxes.h"
#include "platform/runtime/result.h"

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

/// Where the hold and the pending byte lie in M_TRANSA.QZ2: past the table's latch and the locks of all its
/// records.
inline constexpr qint64 kBooksHoldByte = (qint64{1} << 48) + (qint64{1} << 32);
inline constexpr qint64 kBooksPendingByte = kBooksHoldByte + 1;

/// How long a writer or a backup waits for the other before it gives up or asks.
inline constexpr std::chrono::milliseconds kBooksHoldWait{5000};

/// A writing unit's shared hold, for as long as it lives. Holds nest within a process. When another
/// computer's backup keeps it out beyond kBooksHoldWait, a box asks whether to try again; No leaves it
/// untaken, and the caller writes nothing. Where this copy has the sales tables alone, or they are closed,
/// nobody can back them up meanwhile and nothing is locked.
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

/// The text of BooksFreeze::Take's failure when another computer's backup has the books.
inline const QString kBackupElsewhere = "Another computer is backing up these books";

/// A backup's exclusive hold of the books in the data folder `folder`, for as long as it lives. InUse,
/// naming what waits, when the writers have not ended within kBooksHoldWait; InUse with the text
/// kBackupElsewhere when another backup kept it out so long.
class [[nodiscard]] BooksFreeze {
public:
    static Result<std::unique_ptr<BooksFreeze>> Take(const QString& folder);
    ~BooksFreeze();

private:
    explicit BooksFreeze(std::unique_ptr<sys::File> file);
    std::unique_ptr<sys::File> file_;
    HeldForOthers box_guard_;
};
