#include "maintenance/books_snapshot.h"

#include <QUuid>
#include <algorithm>
#include <array>
#include <map>

#include "data/books_hold.h"
#include "data/restore_claim.h"
#include "data/sale_journal.h"
#include "foundation/boxes.h"
#include "foundation/directories.h"
#include "foundation/error_handler.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "maintenance/backup_files.h"
#include "maintenance/zip.h"
#include "platform/system/files.h"
#include "platform/system/own_entries.h"
#include "platform/table/work_area.h"

namespace {

constexpr qint64 kBlock = 4 * 1024 * 1024;
/// A snapshot folder is named so, and is held through the file of its name with this extension beside it,
/// from before the folder is made until after it is gone.
const QString kSnapshotPrefix = "SNAPSHOT_";
const QString kHeldExtension = ".HELD";
/// The marker names the archive that its backup packs, in fewer bytes than these.
constexpr qsizetype kLongestArchiveName = 1024;
constexpr int kNameTries = 3;
/// A packing writes its unfinished file all along, and leaves it unwritten for a moment only, between
/// the last write and putting it in place: one unwritten for longer is a stopped packing's.
constexpr auto kStalePacking = std::chrono::minutes(10);

/// A table's first bytes, which tell where its records lie.
constexpr qint64 kHeadSize = 32;
/// What a copy that is not brought up to date with a list of rewrites counts as.
constexpr table::RecNo kWhole = -1;
/// The rounds of catching up beside the writers stop after so many, or after one that copied less than this:
/// the hold then copies about what was written during that round.
constexpr int kMostRounds = 6;
constexpr qint64 kLittle = qint64{1} << 20;

struct Pair {
    std::unique_ptr<sys::File> source, target;
};

Result<Pair> OpenPair(const QString& from, const QString& to) {
    auto source = sys::Disk().Open(from, {});
    VU_TRY(source);
    // Shared: a scanner that reads the fresh copy must not make the next one fail. Never through a link that
    // someone put into the snapshot folder meanwhile.
    auto target = sys::Disk().Open(
        to, {sys::Access::ReadWrite, sys::Share::Shared, sys::Creation::CreateIfMissing, sys::Links::Refuse});
    VU_TRY(target);
    return Pair{std::move(*source), std::move(*target)};
}

/// Copies the bytes from `begin` to `end` of the source, or to its end, onto the same place of the target.
/// Gives where the source ended.
Result<qint64> CopySpan(const Pair& pair, qint64 begin, qint64 end = std::numeric_limits<qint64>::max()) {
    QByteArray block(std::min(kBlock, end - begin), Qt::Uninitialized);
    for (qint64 offset = begin; offset < end;) {
        const auto count =
            pair.source->Read(offset, {block.data(), size_t(std::min<qint64>(block.size(), end - offset))});
        VU_TRY(count);
        if (*count == 0)
            return offset;
        VU_TRY(pair.target->Write(offset, QByteArrayView(block.constData(), *count)));
        offset += *count;
    }
    return end;
}

/// Where the records of the table that begins so lie, and how many its header counts; none when these are
/// no table's first bytes.
std::optional<table::Dimensions> DimensionsOf(const sys::File& file) {
    QByteArray head(kHeadSize, Qt::Uninitialized);
    const auto count = file.Read(0, {head.data(), size_t(head.size())});
    return count ? table::DimensionsOfStart(QByteArrayView(head.constData(), *count)) : std::nullopt;
}

/// Copies the source from `begin` to its end, and cuts the target there. Gives where the source ended.
Result<qint64> CopyTail(const Pair& pair, qint64 begin) {
    const auto end = CopySpan(pair, begin);
    VU_TRY(end);
    VU_TRY(pair.target->Resize(*end));
    return end;
}

/// What a copy of a table holds: the records up to date with the books as they were at a moment, which every
/// write since was noted after, or appended past; and the bytes it copied to get there.
struct Caught {
    table::RecNo counted = kWhole;
    qint64 bytes = 0;
};

/// Copies the file whole. Its records are those that its header counted before the first read, or kWhole for
/// a file of no table.
Result<Caught> CopyWhole(const QString& from, const QString& to) {
    const auto pair = OpenPair(from, to);
    VU_TRY(pair);
    const auto dimensions = DimensionsOf(*pair->source);
    const auto end = CopyTail(*pair, 0);
    VU_TRY(end);
    return Caught{dimensions ? table::RecNo(dimensions->records) : kWhole, *end};
}

/// Brings the copy of a table, whose first `counted` records are up to date but for the rewrites listed, up
/// to date with the file as it is now: its header, its records past those that both counts hold (an append
/// writes there alone), cut to size, and the records listed. A table whose first bytes and size are as copied
/// and of which nothing is listed was not written meanwhile, and is left. One whose records lie otherwise
/// than in the copy was replaced meanwhile (a structure upgrade, a swap), and is copied whole.
/// Beside the writers, with the `until` records that the header counted at a barrier: only the records up to
/// those, which no append writes any more, without the header or a cut.
Result<Caught> BringUpToDate(const QString& from, const QString& to, table::RecNo counted,
                             const std::vector<BooksCopy::Rewrite>& rewrites,
                             std::optional<table::RecNo> until = std::nullopt) {
    const bool whole =
        counted == kWhole ||
        std::ranges::any_of(rewrites, [](const BooksCopy::Rewrite& rewrite) { return rewrite.count == 0; });
    if (whole)
        return CopyWhole(from, to);
    if (until == counted && rewrites.empty())
        return Caught{counted};
    const auto pair = OpenPair(from, to);
    VU_TRY(pair);
    const auto size = pair->source->Size(), copied_size = pair->target->Size();
    // Both read before the first bytes: a write since changes them.
    VU_TRY(size);
    VU_TRY(copied_size);
    std::array<char, kHeadSize> now{}, copied{};
    VU_TRY(pair->source->Read(0, now));
    VU_TRY(pair->target->Read(0, copied));
    if (!until && rewrites.empty() && now == copied && *size == *copied_size)
        return Caught{counted};
    const auto dimensions = table::DimensionsOfStart(QByteArrayView(now.data(), now.size())),
               copied_dimensions = table::DimensionsOfStart(QByteArrayView(copied.data(), copied.size()));
    if (!dimensions || !copied_dimensions || dimensions->headerLength != copied_dimensions->headerLength ||
        dimensions->recordLength != copied_dimensions->recordLength)
        return CopyWhole(from, to);
    const auto offset_of = [&](qint64 record) {
        return dimensions->headerLength + (record - 1) * dimensions->recordLength;
    };
    const table::RecNo records = until.value_or(dimensions->records);
    Caught caught{records};
    const qint64 tail = offset_of(std::min<qint64>(counted, records) + 1);
    if (until) {
        const qint64 end = offset_of(qint64{records} + 1);
        if (tail < end)
            VU_TRY(CopySpan(*pair, tail, end));
        caught.bytes += std::max<qint64>(end - tail, 0);
    } else {
        // The header before the records it counts: an append writes them first.
        VU_TRY(CopySpan(*pair, 0, dimensions->headerLength));
        const auto end = CopyTail(*pair, tail);
        VU_TRY(end);
        caught.bytes += dimensions->headerLength + *end - tail;
    }
    // What the tail holds already goes once; neighbours go together.
    std::vector<std::pair<qint64, qint64>> spans;
    for (const BooksCopy::Rewrite& rewrite : rewrites) {
        const qint64 begin = std::max<qint64>(offset_of(rewrite.first), dimensions->headerLength);
        const qint64 end = std::min(offset_of(qint64{rewrite.first} + rewrite.count), tail);
        if (begin < end)
            spans.emplace_back(begin, end);
    }
    std::ranges::sort(spans);
    for (size_t i = 0; i < spans.size();) {
        auto [begin, end] = spans[i];
        for (++i; i < spans.size() && spans[i].first <= end; ++i)
            end = std::max(end, spans[i].second);
        VU_TRY(CopySpan(*pair, begin, end));
        caught.bytes += end - begin;
    }
    return caught;
}

QString HeldPath(const QString& snapshot) {
    return snapshot + kHeldExtension;
}

/// Whether a folder stands under the name itself, not a link, a junction or another reparse point.
bool IsPlainFolder(const QString& path) {
    const auto info = sys::Disk().Info(path);
    return sys::KindOf(path) == sys::EntryKind::Folder && info && !info->isLink &&
           !(info->attributes & sys::kAttrReparsePoint);
}

/// Removes the folder and what is in it, if nothing holds it. Anything but a plain folder under its name
/// stays, and nothing is reached through it.
bool RemoveSnapshot(const QString& snapshot) {
    if (sys::KindOf(snapshot) == sys::EntryKind::Missing)
        return true;
    return IsPlainFolder(snapshot) && sys::RemoveOwnFolder(snapshot);
}

/// The archive that the stopped backup of this marker was packing, by its name in the backup folder. Its
/// packed copy, if the backup was stopped before putting it in place, is whole, and goes where it was to go.
/// One older than the marker is another backup's, kept for the user after its archive could not be
/// replaced, and stays.
void FinishStoppedPacking(const QString& name, const QDateTime& began) {
    const QString base = Ret_Dir_Back();
    if (name.isEmpty() || sys::FileNameOf(name) != name || !sys::NameRefusal(base, name).isEmpty())
        return;
    const QString packed = PackedArchivePath(sys::JoinPath(base, name));
    const auto info = sys::Disk().Info(packed);
    if (sys::KindOf(packed) != sys::EntryKind::File || !info || info->modified < began)
        return;
    if (sys::Disk().Rename(packed, sys::JoinPath(base, name)))
        std::ignore = sys::Disk().SyncFolder(base);
}

/// Removes the snapshot and its marker if the backup that made them has stopped. A snapshot without a
/// marker file of its own beside it is none of the program's.
void RemoveIfStopped(const QString& snapshot) {
    const QString marker = HeldPath(snapshot);
    const auto marker_info = sys::Disk().Info(marker);
    if (sys::KindOf(marker) != sys::EntryKind::File || !marker_info)
        return;
    QByteArray archive(kLongestArchiveName, Qt::Uninitialized);
    {
        // A running backup holds this file from before its folder is made until after the folder is gone.
        const auto held = sys::Disk().Open(marker, {sys::Access::ReadWrite, sys::Share::Exclusive,
                                                    sys::Creation::MustExist, sys::Links::Refuse});
        if (!held)
            return;
        archive.resize((*held)->Read(0, archive).ValueOr(0));
        if (!RemoveSnapshot(snapshot))
            return;
    }
    std::ignore = sys::Disk().Remove(marker);
    FinishStoppedPacking(QString::fromUtf8(archive).trimmed(), marker_info->modified);
}

/// Why no backup can be kept in the backup folder, in a box that says so; true when one can. A link to a
/// folder elsewhere serves: the backups may be kept on another disk so.
bool MakeBackupFolder(QWidget* owner) {
    const QString base = Ret_Dir_Back();
    if (sys::IsFolder(base))
        return true;
    const auto said = [&](const QString& what) {
        BoxError(owner, what + "\n\n" + Tr("Tidak ada backup yang dibuat.", "No backup was made."));
        return false;
    };
    if (sys::KindOf(base) != sys::EntryKind::Missing)
        return said(Tr("Folder backup %1 tidak dapat dibuat: sudah ada file dengan nama itu, bukan folder.\n"
                       "Pindahkan atau ganti nama file itu, lalu backup lagi.",
                       "The backup folder %1 cannot be made: a file of that name is there, not a folder.\n"
                       "Move or rename that file, then back up again.")
                        .arg(sys::Shown(base)));
    const Status made = sys::MakeFolders(base);
    if (!made)
        return said(Tr("Folder backup tidak dapat dibuat: ", "The backup folder cannot be made: ") +
                    WithWhatToDo(NamedFailure(made.Error()), made.Error()));
    return true;
}

/// A snapshot folder of the backup's own, and the hold on it.
class Snapshot {
public:
    /// The marker names `archive` for the clean-up after a stop, when it lies in the backup folder.
    bool Make(QWidget* owner, const QString& archive) {
        RemoveStoppedSnapshots();
        if (!MakeBackupFolder(owner))
            return false;
        const QString base = Ret_Dir_Back();
        Status made;
        // A name in the way is one that a user put there: the next random name is free.
        for (int tries = 0; tries < kNameTries; ++tries) {
            folder_ =
                sys::JoinPath(base, kSnapshotPrefix + QUuid::createUuid().toString(QUuid::Id128).left(16));
            auto held = sys::Disk().Open(HeldPath(folder_), {sys::Access::ReadWrite, sys::Share::Exclusive,
                                                             sys::Creation::MustBeNew, sys::Links::Refuse});
            if (!held) {
                made = held.Error();
                continue;
            }
            made = sys::Disk().MakeFolder(folder_);
            if (made) {
                if (sys::FolderOf(archive) == base)
                    std::ignore = (*held)->Write(0, sys::FileNameOf(archive).toUtf8());
                held_ = std::move(*held);
                return true;
            }
            held->reset();
            std::ignore = sys::Disk().Remove(HeldPath(folder_));
        }
        BoxError(owner, Tr("Folder salinan backup tidak dapat dibuat:\n%1\n\nTidak ada backup yang dibuat.",
                           "The backup's copy folder cannot be made:\n%1\n\nNo backup was made.")
                            .arg(WithWhatToDo(NamedFailure(made.Error()), made.Error())));
        return false;
    }

    ~Snapshot() {
        if (!held_)
            return;
        RemoveSnapshot(folder_);
        held_.reset();
        std::ignore = sys::Disk().Remove(HeldPath(folder_));
    }

    const QString& Folder() const { return folder_; }

private:
    QString folder_;
    std::unique_ptr<sys::File> held_;
};

/// Why a file under a change's journal's name is none that a backup packs, in words; empty when it is
/// one or is gone. A journal holds one sale's images, and is never larger than a sale can need: anything
/// larger under its name stays out of a backup, which would otherwise copy whatever size it claims.
QString UnfitJournal(const QString& path) {
    const sys::EntryKind kind = sys::KindOf(path);
    if (kind == sys::EntryKind::Missing)
        return {};
    if (kind != sys::EntryKind::File)
        return Tr("bukan file biasa (link, folder atau FIFO)",
                  "it is no plain file (a link, folder or FIFO)");
    const qint64 size = sys::Disk().Info(path).ValueOr({}).size;
    if (size <= kMaxJournalBytes)
        return {};
    return Tr("%1 MB, lebih besar dari jurnal perubahan mana pun", "%1 MB, larger than any change's journal")
        .arg(size >> 20);
}

/// Says which files under journals' names were left out of the backup, and why.
void TellLeftOut(QWidget* owner, const QStringList& left_out) {
    if (left_out.isEmpty())
        return;
    BoxWarning(owner, "Backup",
               Tr("File berikut tidak ikut di-backup, karena bukan jurnal perubahan program ini:\n%1\n\n"
                  "Pindahkan atau hapus file tersebut. Backup lainnya tetap dibuat.",
                  "These files are left out of the backup, as they are no change's journal of the program:\n"
                  "%1\n\nMove them away or remove them. The rest of the backup is made.")
                   .arg(left_out.join(u'\n')));
}

/// Whether a name the packing writes is free of a folder, which no file can replace; a box that names it
/// when it is not.
bool ArchiveNamesFree(QWidget* owner, const QString& archive) {
    for (const QString& path : {archive, PackedArchivePath(archive)}) {
        if (sys::KindOf(path) != sys::EntryKind::Folder)
            continue;
        BoxError(owner, Tr("Backup gagal: %1 adalah folder, bukan file backup.\n"
                           "Pindahkan atau ganti nama folder itu, lalu backup lagi.\n\n"
                           "Tidak ada backup baru yang dibuat.",
                           "The backup failed: %1 is a folder, not a backup file.\n"
                           "Move or rename that folder, then back up again.\n\nNo new backup was made.")
                            .arg(sys::Shown(path)));
        return false;
    }
    return true;
}

/// Counts the tables and the journals that the backup will copy, each by its full size.
bool HasRoom(QWidget* owner, const QString& snapshot, const QStringList& files, const QString& folder) {
    qint64 needed = 0;
    for (const QString& name : WithJournals(files, folder)) {
        const QString path = sys::JoinPath(folder, name);
        if (!IsChangeJournal(name) || UnfitJournal(path).isEmpty())
            needed += sys::Disk().Info(path).ValueOr({}).size;
    }
    const auto space = sys::Disk().Space(snapshot);
    if (!space || space->free >= needed)
        return true; // a disk that cannot be measured passes
    BoxError(owner,
             Tr("Tidak cukup ruang untuk salinan backup di %1:\nperlu %2 MB, ada %3 MB.",
                "There is not room enough for the backup's copy in %1:\n%2 MB are needed, %3 MB are free.")
                 .arg(sys::Shown(sys::FolderOf(snapshot)))
                 .arg((needed + (1 << 20) - 1) >> 20)
                 .arg(space->free >> 20));
    return false;
}

bool Failed(QWidget* owner, const Failure& failure) {
    BoxError(owner,
             Tr("Backup gagal: ", "The backup failed: ") + WithWhatToDo(NamedFailure(failure), failure));
    return false;
}

/// Whether the books could not be had for a reason that may be gone soon: another program's hold of a file,
/// or another computer's step that has the books alone.
bool OverSoon(const Failure& failure) {
    return failure.kind == Failure::InUse && (failure.byAnotherProgram || failure.text == kBooksTakenAlone);
}

/// After a copy that failed: true when the user would try again. A file in use may be free soon.
bool TryAgain(QWidget* owner, const Failure& failure) {
    if (failure.kind != Failure::InUse)
        return Failed(owner, failure);
    const QString why = failure.text == kBooksTakenAlone
                            ? Tr("komputer lain sedang memakai data sendirian, misalnya untuk menghapus data "
                                 "lama atau pack.",
                                 "another computer has the books alone, as for clearing old data or a pack.")
                            : NamedFailure(failure);
    return AskToTryAgain(
        owner, Tr("Backup gagal: ", "The backup failed: ") + why, failure,
        Tr("backup baru tidak ditulis; yang sebelumnya tetap ada, dan tidak ada yang hilang.",
           "no new backup is written; the ones before stay, and nothing is lost."));
}

/// The books could not be had for the backup.
bool Refused(QWidget* owner, const Failure& failure) {
    if (failure.kind != Failure::InUse)
        return Failed(owner, failure);
    if (failure.text == kBackupElsewhere) {
        BoxError(owner, Tr("Backup gagal: komputer lain sedang membuat backup.\n\n"
                           "Coba lagi setelah backup itu selesai.",
                           "The backup failed: another computer is backing up.\n\n"
                           "Try again once that backup is done."));
        return false;
    }
    BoxError(owner, Tr("Backup gagal: komputer lain sedang mengubah data terlalu lama:\n%1\n\n"
                       "Coba lagi nanti.",
                       "The backup failed: another computer has been changing the books too long:\n%1\n\n"
                       "Try again later.")
                        .arg(NamedFailure(failure)));
    return false;
}

/// Whether the books could not be had because a restore runs or stopped elsewhere: the freeze looks for one
/// as a backup's first look does, and is refused with that look's own failure.
bool ByARestore(const Failure& failure, const QString& folder) {
    return failure.path == RestoreMarkPath(folder);
}

/// How one go at the copy ended: with the books copied, with a box that ends the backup, or with the user's
/// Yes to a question before which the copy was let go, so that the copy begins again.
enum class Go { Copied, Ended, Again };

/// Copies the tables of `folder` into the snapshot folder beside the other computers' work, and brings the
/// copy up to date under the books' freeze, with the changes' journals of that moment: Copied with `packed`
/// the names to pack and `left_out` those of files left out. A restore begun elsewhere since the caller's
/// look refuses the copy: that refusal, once nothing is held.
Result<Go> CopyOnce(QWidget* owner, const QString& snapshot, const QStringList& tables, const QString& folder,
                    QStringList& packed, QStringList& left_out) {
    // Without a sales table nothing can be written meanwhile, and the hold's copy is whole.
    auto copy = BooksCopy::Begin(folder);
    // Before any box: while the copy is open no other backup can begin, and every write over a record
    // elsewhere notes. Another program's hold of a file, or a clearing elsewhere, may soon be over.
    const auto asked = [&](const Failure& failure) {
        if (copy)
            copy->reset();
        return TryAgain(owner, failure) ? Go::Again : Go::Ended;
    };
    if (!copy && OverSoon(copy.Error()))
        return asked(copy.Error());
    if (!copy && ByARestore(copy.Error(), folder))
        return copy.Error();
    if (!copy && copy.Error().kind != Failure::Missing) {
        Refused(owner, copy.Error());
        return Go::Ended;
    }
    const auto copying = copy ? copy->get() : nullptr;
    std::map<QString, table::RecNo> counted;
    const auto copy_all = [&]() -> Status {
        for (const QString& name : tables) {
            const auto count = CopyWhole(sys::JoinPath(folder, name), sys::JoinPath(snapshot, name));
            VU_TRY(count);
            counted[name] = copying ? count->counted : kWhole;
        }
        return {};
    };
    // The long copy goes on beside the other computers' work; the hold covers only what changed meanwhile.
    if (const Status copied = copy_all(); !copied)
        return asked(copied.Error());
    // Where the list stood at the last barrier: what was noted before it is in the copy.
    qint64 noted = 0;
    // Rounds of catching up beside the writers, each with what was written during the one before.
    const auto catch_up = [&]() -> Result<qint64> {
        const auto barrier = copying->Barrier();
        VU_TRY(barrier);
        std::map<QString, table::RecNo> caught_up = counted;
        qint64 bytes = 0;
        for (const QString& name : tables) {
            if (counted[name] == kWhole)
                continue;
            const QString from = sys::JoinPath(folder, name);
            const auto source = sys::Disk().Open(from, {});
            VU_TRY(source);
            // Not a table any more: the hold copies it whole.
            const auto dimensions = DimensionsOf(**source);
            caught_up[name] = dimensions ? table::RecNo(dimensions->records) : kWhole;
            if (!dimensions)
                continue;
            const auto rewrites = copying->RewritesOf(name, noted, *barrier);
            VU_TRY(rewrites);
            const auto caught =
                BringUpToDate(from, sys::JoinPath(snapshot, name), counted[name], *rewrites, caught_up[name]);
            VU_TRY(caught);
            caught_up[name] = caught->counted;
            bytes += caught->bytes;
        }
        counted = std::move(caught_up);
        noted = *barrier;
        return bytes;
    };
    // Until a round finds little written, so that the hold has about that little to copy. A round that
    // cannot be had or fails leaves its work to the hold.
    for (int round = 0; copying && round < kMostRounds; ++round) {
        const auto copied = catch_up();
        if (!copied || *copied < kLittle)
            break;
    }
    const auto bring_all_up_to_date = [&]() -> Status {
        for (const QString& name : tables) {
            const auto rewrites =
                copying ? copying->RewritesOf(name, noted) : std::vector<BooksCopy::Rewrite>();
            VU_TRY(rewrites);
            VU_TRY(BringUpToDate(sys::JoinPath(folder, name), sys::JoinPath(snapshot, name), counted[name],
                                 *rewrites));
        }
        return {};
    };
    // While the books are held no change begins or ends, so these are the journals of this moment.
    const auto copy_journals = [&]() -> Status {
        packed = tables;
        left_out.clear();
        for (const QString& name : VODirList(sys::JoinPath(folder, kChangeJournals))) {
            if (const QString why = UnfitJournal(sys::JoinPath(folder, name)); !why.isEmpty()) {
                left_out << sys::Shown(sys::JoinPath(folder, name)) + ": " + why;
                continue;
            }
            const auto copied = CopyWhole(sys::JoinPath(folder, name), sys::JoinPath(snapshot, name));
            if (!copied && copied.Error().kind == Failure::Missing)
                continue; // removed by hand since the listing: it belongs with no table
            VU_TRY(copied);
            packed << name;
        }
        return {};
    };
    Status copied;
    {
        const auto freeze = BooksFreeze::Take(folder);
        if (!freeze && OverSoon(freeze.Error()))
            return asked(freeze.Error());
        if (!freeze && freeze.Error().kind != Failure::Missing) {
            if (copy)
                copy->reset();
            if (ByARestore(freeze.Error(), folder))
                return freeze.Error();
            Refused(owner, freeze.Error());
            return Go::Ended;
        }
        copied = bring_all_up_to_date();
        if (copied)
            copied = copy_journals();
        if (copied && freeze)
            copied = (*freeze)->Kept();
    }
    if (copied)
        return Go::Copied; // the copy is let go: from now on the others write without noting
    // The freeze is let go first: the other counters must not wait while the box is up.
    return asked(copied.Error());
}

/// CopyOnce until a go is not asked to begin again: true once copied, false after a box that ends the backup.
Result<bool> CopyBooks(QWidget* owner, const QString& snapshot, const QStringList& tables,
                       const QString& folder, QStringList& packed, QStringList& left_out) {
    for (;;) {
        const auto go = CopyOnce(owner, snapshot, tables, folder, packed, left_out);
        VU_TRY(go);
        if (*go != Go::Again)
            return *go == Go::Copied;
    }
}

} // namespace

bool BackupBooks(QWidget* owner, const QString& archive, const QStringList& files, const QString& folder) {
    QStringList tables = files;
    tables.removeIf(IsChangeJournal);
    // Customers and users draw their IDs outside the books hold, before they write them: with the counters
    // copied last, no copied record has an ID the copied counter has not given out.
    std::ranges::stable_partition(tables, [](const QString& name) {
        return name.compare(TableFileName(kTablID), Qt::CaseInsensitive) != 0;
    });
    Snapshot snapshot;
    if (!snapshot.Make(owner, archive) || !ArchiveNamesFree(owner, archive) ||
        !HasRoom(owner, snapshot.Folder(), tables, folder))
        return false;
    QStringList packed, left_out;
    // A restore elsewhere says so itself, and may be over at a second try. One that begins after this look
    // refuses the copy as the look does, and leaves nothing copied of use: the copy begins anew.
    for (Status restoring = CheckNoRestore(folder);;) {
        if (restoring) {
            const auto copied = CopyBooks(owner, snapshot.Folder(), tables, folder, packed, left_out);
            if (copied && !*copied)
                return false;
            if (copied)
                break;
            restoring = copied.Error();
        }
        if (!AskAgainBesideRestore(owner, restoring.Error(),
                                   Tr("backup tidak dibuat.", "no backup is made.")))
            return false;
        restoring = CheckNoRestore(folder);
    }
    TellLeftOut(owner, left_out);
    return ZipCompress(owner, archive, packed, snapshot.Folder());
}

void RemoveStoppedSnapshots() {
    const QString base = Ret_Dir_Back();
    for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(base, kSnapshotPrefix + "*"))) {
        const QString path = sys::JoinPath(base, entry.name);
        if (!entry.name.endsWith(kHeldExtension, Qt::CaseInsensitive))
            RemoveIfStopped(path);
        else if (sys::KindOf(path.chopped(kHeldExtension.size())) == sys::EntryKind::Missing)
            RemoveIfStopped(path.chopped(kHeldExtension.size())); // stopped between the two removals
    }
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(kStalePacking).count());
    for (const sys::FileInfo& entry :
         sys::FindFiles(sys::JoinPath(base, PackedArchiveName("*.*") + kUnfinishedExtension))) {
        const QString path = sys::JoinPath(base, entry.name);
        if (sys::KindOf(path) != sys::EntryKind::Folder && entry.modified < stale)
            std::ignore = sys::Disk().Remove(path); // refused while a packing has it open
    }
}
