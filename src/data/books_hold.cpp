#include "data/books_hold.h"

#include <limits>
#include <optional>

#include "data/area.h"
#include "data/restore_claim.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "foundation/user_interface.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/own_entries.h"
#include "platform/table/bytes.h"
#include "platform/table/dbf_file.h"

namespace {

constexpr qint64 kHoldLock = kBooksHoldByte, kPendingLock = kBooksPendingByte, kCopyLock = kBooksCopyByte;
/// In the list of rewrites: held shared by a writer outside any unit from its note until its write has ended,
/// and exclusively by the backup that empties the list; and exclusively by each writer while it appends.
constexpr qint64 kNotingLock = table::kLockBase, kAppendLock = table::kLockBase + 1;
static_assert(kHoldLock > table::kLockBase + std::numeric_limits<table::RecNo>::max());
constexpr std::chrono::milliseconds kPause{5};

/// The process's shared hold: one for all the units nested in it. It lies on the sales table's own file,
/// which the units write through and which is open all the while, so that a unit opens nothing for it.
/// Should that table close within the unit, the hold moves to a file of its own first.
struct Shared {
    int depth = 0;
    sys::File* file = nullptr;       ///< what the hold lies on while it is held
    std::unique_ptr<sys::File> own;  ///< where it lies once the sales table closed under it
    table::WorkArea* area = nullptr; ///< the sales table's area while the hold lies on its file
    bool lost = false;               ///< the hold could not be moved: the unit is given up
    std::optional<HeldForOthers> box_guard;
    std::optional<bool> noting; ///< whether a backup copied the books when the unit first wrote over a record
};
Shared shared;

/// The file of a shared sales table, which this process's hold lies on.
sys::File* SalesFile() {
    return kTransa.IsOpen() && kTransa->IsShared() ? &kTransa->SharedFile() : nullptr;
}

/// Keeps the hold on a file of its own before the sales table's closes: a second lock of the same kind,
/// which no backup can refuse while the first is held, and then the first goes with its file.
void KeepHoldOwn() {
    shared.area = nullptr;
    auto own = sys::Disk().Open(shared.file->Path(), {});
    if (own && (*own)->Lock(kHoldLock, 1, sys::LockKind::Shared, sys::Wait::No)) {
        shared.own = std::move(*own);
        shared.file = shared.own.get();
    } else {
        shared.file = nullptr;
        shared.lost = true;
    }
}

void TakeOn(sys::File& file) {
    shared.file = &file;
    shared.area = &*kTransa;
    shared.area->WatchClose(&KeepHoldOwn);
}

void LetGoShared() {
    if (shared.file)
        std::ignore = shared.file->Unlock(kHoldLock, 1);
    if (shared.area)
        shared.area->WatchClose({});
    shared.file = nullptr;
    shared.own.reset();
    shared.area = nullptr;
}

QString HoldPath(const QString& folder) {
    return sys::JoinPath(folder, TableFileName(kTransa));
}

/// What writers and backups hold of the books for a moment is waited for up to kBooksHoldWait.
Status Within(const std::function<Status()>& step) {
    return sys::RetryWhileInUse(step, kBooksHoldWait, kPause);
}

/// A lock that writers take only for a moment, refused past the wait by a lock of our own: another backup's.
Status AnotherBackupsRefusal(Status taken) {
    if (taken || taken.Error().kind != Failure::InUse || taken.Error().byAnotherProgram)
        return taken;
    Failure refused = taken.Error();
    refused.text = kBackupElsewhere;
    return refused;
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
    for (;;) {
        sys::File* file = SalesFile();
        if (!file) {
            held_ =
                AllowedBesideRestore(owner, kTransa.IsOpen() ? sys::FolderOf(kTransa->Path()) : Ret_Dir_DB());
            return;
        }
        const QString folder = sys::FolderOf(kTransa->Path());
        const Status taken = Within([&] { return TakeShared(*file); });
        // Looked at under the hold, each time: a restore that claims the books later waits for the hold when
        // it takes their safety backup.
        if (taken && !CheckNoRestore(folder)) {
            std::ignore = file->Unlock(kHoldLock, 1); // nothing held while the box is up
            if (!AllowedBesideRestore(owner, folder))
                return;
            continue;
        }
        if (taken) {
            TakeOn(*file);
            shared.box_guard.emplace(&LetGoShared, HeldThrough::OwnBoxes);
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

namespace {
const QString kLetGo = "A message came while the books were held, which let go of them";
}

void CheckBooksHoldKept() {
    if (shared.depth > 0 && shared.lost)
        throw UnitGivenUp{{},
                          Tr("Data dilepas saat tabel transaksi ditutup.",
                             "The books were let go of when the sales table closed")};
    if (shared.depth > 0 && shared.box_guard && shared.box_guard->LetGo())
        throw UnitGivenUp{{}, Tr("Data dilepas selama sebuah pesan tampil.", kLetGo)};
}

bool BooksHeldHere() {
    return shared.file != nullptr;
}

Status TryInHold(const std::function<Status()>& step) {
    constexpr std::chrono::milliseconds kWaitInHold{2000}, kPauseInHold{50};
    if (!BooksHeldHere())
        return step();
    const table::LatchesAtOnce at_once;
    return sys::RetryWhileInUse(step, kWaitInHold, kPauseInHold);
}

BooksHold::~BooksHold() {
    if (!counted_ || --shared.depth > 0)
        return;
    shared.box_guard.reset();
    LetGoShared();
    shared.noting.reset();
    shared.lost = false;
}

namespace {

/// The settings table of the books in `folder`, held open by a backup from before its first open of them;
/// null where there is none. A copy that has the books alone keeps it out for up to kBooksHoldWait.
Result<std::unique_ptr<sys::File>> KeepAloneOut(const QString& folder) {
    // An open costs more than a lock, and a clearing lasts longer than a writer's unit.
    constexpr std::chrono::milliseconds kOpenPause{100};
    std::unique_ptr<sys::File> settings;
    const Status opened = sys::RetryWhileInUse(
        [&]() -> Status {
            auto file = sys::Disk().Open(sys::JoinPath(folder, TableFileName(kKontro)), {});
            VU_TRY(file);
            settings = std::move(*file);
            return {};
        },
        kBooksHoldWait, kOpenPause);
    if (opened || opened.Error().kind == Failure::Missing)
        return settings;
    Failure refused = opened.Error();
    // Another program's hold of the file is told as it is.
    if (refused.kind == Failure::InUse && !refused.byAnotherProgram)
        refused.text = kBooksTakenAlone;
    return refused;
}

} // namespace

Result<std::unique_ptr<BooksFreeze>> BooksFreeze::Take(const QString& folder) {
    VU_TRY(CheckNoRestore(folder));
    auto settings = KeepAloneOut(folder);
    VU_TRY(settings);
    auto file = sys::Disk().Open(HoldPath(folder), {.access = sys::Access::ReadWrite});
    VU_TRY(file);
    sys::File& hold = **file;
    // Writers take the pending byte only for a moment: a refusal of it past the wait is another backup's.
    VU_TRY(AnotherBackupsRefusal(
        Within([&] { return hold.Lock(kPendingLock, 1, sys::LockKind::Exclusive, sys::Wait::No); })));
    if (const Status held =
            Within([&] { return hold.Lock(kHoldLock, 1, sys::LockKind::Exclusive, sys::Wait::No); });
        !held) {
        std::ignore = hold.Unlock(kPendingLock, 1);
        return held.Error();
    }
    return std::unique_ptr<BooksFreeze>(new BooksFreeze(std::move(*settings), std::move(*file)));
}

BooksFreeze::BooksFreeze(std::unique_ptr<sys::File> settings, std::unique_ptr<sys::File> file)
    : settings_(std::move(settings)), file_(std::move(file)), box_guard_([this] {
          std::ignore = file_->Unlock(kHoldLock, 1);
          std::ignore = file_->Unlock(kPendingLock, 1);
      }) {}

Status BooksFreeze::Kept() const {
    if (box_guard_.LetGo())
        return Failure{Failure::InUse, kLetGo, file_->Path()};
    return {};
}

BooksFreeze::~BooksFreeze() {
    std::ignore = file_->Unlock(kHoldLock, 1);
    std::ignore = file_->Unlock(kPendingLock, 1);
}

namespace {

/// The list's notes of one copy take far less, even on a slow share: anything larger is none of ours.
constexpr qint64 kMostListBytes = qint64{64} << 20;

QString ListPath(const QString& folder) {
    return sys::JoinPath(folder, kRewritesFile);
}

/// Adds a line at the end of the list, after ending the line before in case its writer stopped half way.
Status AppendRewrite(const QString& folder, const QString& table, table::RecNo first, table::RecNo count,
                     std::unique_ptr<sys::File>* kept = nullptr) {
    auto list = sys::Disk().Open(ListPath(folder), {sys::Access::ReadWrite, sys::Share::Shared,
                                                    sys::Creation::CreateIfMissing, sys::Links::Refuse});
    VU_TRY(list);
    // A backup holds the noting byte exclusively only for a moment: a refusal of it past the wait is its own.
    if (kept)
        VU_TRY(AnotherBackupsRefusal(
            Within([&] { return (*list)->Lock(kNotingLock, 1, sys::LockKind::Shared, sys::Wait::No); })));
    {
        table::Latch appending;
        VU_TRY(appending.Take(**list, kAppendLock, sys::LockKind::Exclusive));
        const auto size = (*list)->Size();
        VU_TRY(size);
        VU_TRY((*list)->Write(*size, QString("\n%1 %2 %3\n").arg(table).arg(first).arg(count).toLatin1()));
    }
    if (kept)
        *kept = std::move(*list);
    return {};
}

/// Whether no backup copies the books: the copy byte can be held shared.
bool NoBackupCopies(sys::File& books) {
    if (!books.Lock(kCopyLock, 1, sys::LockKind::Shared, sys::Wait::No))
        return false;
    std::ignore = books.Unlock(kCopyLock, 1);
    return true;
}

Result<std::shared_ptr<void>> WatchRewrite(const QString& path, table::RecNo first, table::RecNo count) {
    // A unit that found no backup copying notes nothing, whatever it writes: asked before the paths.
    if (shared.depth > 0 && shared.file && shared.noting == false)
        return nullptr;
    // As for the hold: nobody backs up books that this copy has alone. With its sales table closed, as at a
    // start or between maintenance steps, it cannot tell whether another computer backs them up meanwhile.
    if (kTransa.IsOpen() && !kTransa->IsShared())
        return nullptr;
    const QString folder = sys::FolderOf(
        kTransa.IsOpen() ? kTransa->Path() : sys::JoinPath(Ret_Dir_DB(), TableFileName(kTransa)));
    if (sys::FolderOf(path).compare(folder, Qt::CaseInsensitive) != 0)
        return nullptr;
    const QString table = sys::FileNameOf(path);
    // A unit whose hold a box let go writes on as one outside any unit.
    if (sys::File* held = shared.depth > 0 ? shared.file : nullptr) {
        // A backup begins under a hold of its own: if none copies now, none does before the unit ends.
        if (!shared.noting)
            shared.noting = !NoBackupCopies(*held);
        if (*shared.noting)
            VU_TRY(AppendRewrite(folder, table, first, count));
        return nullptr;
    }
    // Held shared until the write has ended, so that no backup begins before it. Where the sales table cannot
    // be opened for a moment, the note does as well.
    auto books = sys::Disk().Open(HoldPath(folder), {});
    if (books && (*books)->Lock(kCopyLock, 1, sys::LockKind::Shared, sys::Wait::No))
        return std::shared_ptr<void>(std::move(*books));
    if (!books && books.Error().kind == Failure::Missing)
        return nullptr; // without a sales table a backup copies the books whole under its hold
    std::unique_ptr<sys::File> list;
    VU_TRY(AppendRewrite(folder, table, first, count, &list));
    return std::shared_ptr<void>(std::move(list));
}

/// The list, held against writers outside any unit noting: those whose write has not ended are waited for,
/// up to kBooksHoldWait when `waiting`.
Result<std::unique_ptr<sys::File>> HoldNoting(const QString& folder, bool waiting) {
    auto list =
        sys::Disk().Open(ListPath(folder), {.access = sys::Access::ReadWrite, .links = sys::Links::Refuse});
    VU_TRY(list);
    const auto noting = [&] {
        return (*list)->Lock(kNotingLock, 1, sys::LockKind::Exclusive, sys::Wait::No);
    };
    VU_TRY(waiting ? Within(noting) : noting());
    return list;
}

/// Empties the list, once no writer outside a unit notes: the note of one whose write has not ended stays.
Status EmptyList(const QString& folder, bool waiting) {
    const auto list = HoldNoting(folder, waiting);
    VU_TRY(list);
    table::Latch appending;
    VU_TRY(appending.Take(**list, kAppendLock, sys::LockKind::Exclusive));
    return (*list)->Resize(0);
}

} // namespace

bool ReplaceBooksFile(QObject* owner, const QString& path, const std::function<bool()>& replace) {
    // The sales table needs no note: a backup holds it open from its first read until its copy is up to
    // date, and no file open through the file layer is renamed over. Holding it here would refuse the rename.
    const bool sales = sys::FileNameOf(path).compare(TableFileName(kTransa), Qt::CaseInsensitive) == 0;
    const auto noted = sales ? Result<std::shared_ptr<void>>(nullptr) : WatchRewrite(path, 1, 0);
    if (!noted) {
        BoxError(owner, Tr("File tidak dapat diganti: ", "The file cannot be replaced: ") +
                            WithWhatToDo(NamedFailure(noted.Error()), noted.Error()));
        return false;
    }
    return replace();
}

void WatchBooksRewrites() {
    static const bool watched = (table::WatchRewrites(WatchRewrite), true);
    (void)watched;
}

Result<std::unique_ptr<BooksCopy>> BooksCopy::Begin(const QString& folder) {
    auto settings = KeepAloneOut(folder);
    VU_TRY(settings);
    auto file = sys::Disk().Open(HoldPath(folder), {.access = sys::Access::ReadWrite});
    VU_TRY(file);
    // Before any writer notes: a note that no open of the list reaches would refuse the write.
    VU_TRY(sys::MakeWayForOwnFile(ListPath(folder)));
    // Writers hold the copying byte only for a write: a refusal of it past the wait is another backup's.
    VU_TRY(AnotherBackupsRefusal(
        Within([&] { return (*file)->Lock(kCopyLock, 1, sys::LockKind::Exclusive, sys::Wait::No); })));
    // What the list holds now is a stopped backup's, of writes that end before the first read: a writer
    // outside any unit until it lets go of its note, a unit before the freeze below. Where it cannot be
    // emptied, it is read whole.
    std::ignore = EmptyList(folder, true);
    // The units that began before it, which note nothing, end before the first read.
    VU_TRY(BooksFreeze::Take(folder));
    return std::unique_ptr<BooksCopy>(new BooksCopy(folder, std::move(*settings), std::move(*file)));
}

BooksCopy::~BooksCopy() {
    list_.reset();
    // Still copying: no other backup needs what the list holds, and none begins meanwhile.
    std::ignore = EmptyList(folder_, false);
}

Status BooksCopy::OpenList() {
    if (list_)
        return {};
    auto opened = sys::Disk().Open(ListPath(folder_), {.links = sys::Links::Refuse});
    if (opened)
        list_ = std::move(*opened);
    else if (opened.Error().kind != Failure::Missing) {
        // A folder put there since the copy began is named with what to do, as at its beginning.
        if (sys::KindOf(ListPath(folder_)) == sys::EntryKind::Folder)
            VU_TRY(sys::MakeWayForOwnFile(ListPath(folder_)));
        return opened.Error();
    }
    return {};
}

Result<qint64> BooksCopy::Barrier() {
    // Through a handle: the size that a folder lists may lag behind another's appends.
    VU_TRY(OpenList());
    const auto noted = list_ ? list_->Size() : Result<qint64>(0);
    VU_TRY(noted);
    // A unit notes within its hold, and ends before the freeze is had.
    VU_TRY(BooksFreeze::Take(folder_));
    // A writer outside any unit holds its note from before it until its write has ended. Without a list
    // nobody noted before the size was seen.
    if (const auto list = HoldNoting(folder_, true); !list && list.Error().kind != Failure::Missing)
        return list.Error();
    return *noted;
}

Result<std::vector<BooksCopy::Rewrite>> BooksCopy::RewritesOf(const QString& name, qint64 since,
                                                              qint64 until) {
    VU_TRY(OpenList());
    if (list_ && read_ < until) {
        const auto size = list_->Size();
        VU_TRY(size);
        const qint64 end = std::min(*size, until);
        if (end - read_ > kMostListBytes)
            return Failure{Failure::Damaged,
                           QString("It holds %1 bytes, more than the notes of any backup's copy").arg(*size),
                           ListPath(folder_)};
        QByteArray bytes(std::max<qint64>(end - read_, 0), Qt::Uninitialized);
        const auto count = list_->Read(read_, {bytes.data(), size_t(bytes.size())});
        VU_TRY(count);
        bytes.truncate(*count);
        // A line that is still being written waits for the next time, and counts as noted where it ends.
        for (qsizetype begin = 0, line_end; (line_end = bytes.indexOf('\n', begin)) >= 0;
             begin = line_end + 1) {
            const QList<QByteArray> parts = bytes.mid(begin, line_end - begin).split(' ');
            bool first_ok = false, count_ok = false;
            const Rewrite rewrite{parts.value(1).toInt(&first_ok), parts.value(2).toInt(&count_ok)};
            if (parts.size() == 3 && first_ok && count_ok)
                notes_.push_back({QString::fromLatin1(parts[0]), rewrite, read_ + line_end + 1});
        }
        read_ += bytes.lastIndexOf('\n') + 1;
    }
    std::vector<Rewrite> of_table;
    for (const Note& note : notes_) {
        if (note.end > since && note.end <= until && note.table.compare(name, Qt::CaseInsensitive) == 0)
            of_table.push_back(note.rewrite);
    }
    return of_table;
}
