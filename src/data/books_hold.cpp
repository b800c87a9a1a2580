#include "data/books_hold.h"

#include <limits>
#include <optional>

#include "data/area.h"
#include "data/restore_claim.h"
#include "foundation/boxes.h"
#include "foundation/language.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/table/bytes.h"

namespace {

constexpr qint64 kHoldLock = kBooksHoldByte, kPendingLock = kBooksPendingByte;
static_assert(kHoldLock > table::kLockBase + std::numeric_limits<table::RecNo>::max());
constexpr std::chrono::milliseconds kPause{5};

/// The process's shared hold: one File for all the units nested in it.
struct Shared {
    int depth = 0;
    std::unique_ptr<sys::File> file;
    std::optional<HeldForOthers> box_guard;
};
Shared shared;

void LetGoShared() {
    if (shared.file)
        std::ignore = shared.file->Unlock(kHoldLock, 1);
    shared.file.reset();
}

QString HoldPath(const QString& folder) {
    return sys::JoinPath(folder, TableFileName(kTransa));
}

/// Tries `step` until it succeeds, fails otherwise than InUse, or the wait is over.
Status Within(const std::function<Status()>& step) {
    const auto began = sys::TheClock().Ticks();
    Status done = step();
    while (!done && done.Error().kind == Failure::InUse && sys::TheClock().Ticks() - began < kBooksHoldWait) {
        sys::TheClock().Sleep(kPause);
        done = step();
    }
    return done;
}

Status TakeShared(sys::File& file) {
    // The pending byte first: a backup that waits for the holds to end has it, and lets no new one begin.
    VU_TRY(file.Lock(kPendingLock, 1, sys::LockKind::Shared, sys::Wait::No));
    const Status held = file.Lock(kHoldLock, 1, sys::LockKind::Shared, sys::Wait::No);
    std::ignore = file.Unlock(kPendingLock, 1);
    return held;
}

} // namespace

BooksHold::BooksHold(QObject* owner) {
    if (shared.depth > 0) {
        ++shared.depth;
        held_ = counted_ = true;
        return;
    }
    if (!kTransa.IsOpen() || !kTransa->IsShared()) {
        held_ = true;
        return;
    }
    if (!AllowedBesideRestore(owner, sys::FolderOf(kTransa->Path())))
        return;
    for (;;) {
        auto file = sys::Disk().Open(HoldPath(sys::FolderOf(kTransa->Path())), {});
        const Status taken = file ? Within([&] { return TakeShared(**file); }) : Status(file.Error());
        if (taken) {
            shared.file = std::move(*file);
            shared.box_guard.emplace(&LetGoShared);
            shared.depth = 1;
            held_ = counted_ = true;
            return;
        }
        // Only a lock held elsewhere is another computer's doing; any other refusal is told as it is.
        const QString question =
            (taken.Error().kind == Failure::InUse
                 ? Tr("Komputer lain sedang membuat backup atau memegang data:\n%1\n\nCoba lagi ?",
                      "Another computer is backing up or holds the books:\n%1\n\nTry again ?")
                 : Tr("Data tidak dapat dikunci:\n%1\n\nCoba lagi ?",
                      "The books cannot be locked:\n%1\n\nTry again ?"))
                .arg(taken.Error().text);
        if (!BoxAsk(owner, Tr("Data sedang dipakai", "The books are in use"), question, Reply::Yes))
            return;
    }
}

bool BooksHeldHere() {
    return shared.file != nullptr;
}

BooksHold::~BooksHold() {
    if (!counted_ || --shared.depth > 0)
        return;
    shared.box_guard.reset();
    LetGoShared();
}

Result<std::unique_ptr<BooksFreeze>> BooksFreeze::Take(const QString& folder) {
    VU_TRY(CheckNoRestore(folder));
    auto file = sys::Disk().Open(HoldPath(folder), {.access = sys::Access::ReadWrite});
    VU_TRY(file);
    sys::File& hold = **file;
    // Writers take the pending byte only for a moment: a refusal of it past the wait is another backup's.
    if (const Status pending =
            Within([&] { return hold.Lock(kPendingLock, 1, sys::LockKind::Exclusive, sys::Wait::No); });
        !pending) {
        Failure refused = pending.Error();
        if (refused.kind == Failure::InUse && !refused.byAnotherProgram)
            refused.text = kBackupElsewhere;
        return refused;
    }
    if (const Status held =
            Within([&] { return hold.Lock(kHoldLock, 1, sys::LockKind::Exclusive, sys::Wait::No); });
        !held) {
        std::ignore = hold.Unlock(kPendingLock, 1);
        return held.Error();
    }
    return std::unique_ptr<BooksFreeze>(new BooksFreeze(std::move(*file)));
}

BooksFreeze::BooksFreeze(std::unique_ptr<sys::File> file)
    : file_(std::move(file)), box_guard_([this] {
          std::ignore = file_->Unlock(kHoldLock, 1);
          std::ignore = file_->Unlock(kPendingLock, 1);
      }) {}

BooksFreeze::~BooksFreeze() {
    std::ignore = file_->Unlock(kHoldLock, 1);
    std::ignore = file_->Unlock(kPendingLock, 1);
}
