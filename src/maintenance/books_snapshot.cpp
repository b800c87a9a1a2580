#include "maintenance/books_snapshot.h"

#include <QUuid>
#include <algorithm>

#include "data/books_hold.h"
#include "data/sale_journal.h"
#include "foundation/boxes.h"
#include "foundation/directories.h"
#include "foundation/error_handler.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "maintenance/backup_files.h"
#include "maintenance/zip.h"
#include "platform/system/files.h"

namespace {

constexpr qint64 kBlock = 4 * 1024 * 1024;
/// A snapshot folder is named so, and is held through the file of its name with this extension beside it,
/// from before the folder is made until after it is gone.
const QString kSnapshotPrefix = "SNAPSHOT_";
const QString kHeldExtension = ".HELD";

/// Makes `to` the same as `from`: rewrites the blocks that differ, copies any tail and cuts it to size. A
/// first copy is all tail.
Status BringUpToDate(const QString& from, const QString& to) {
    auto source = sys::Disk().Open(from, {});
    VU_TRY(source);
    // Shared: a scanner that reads the fresh copy must not make the next one fail.
    auto target =
        sys::Disk().Open(to, {sys::Access::ReadWrite, sys::Share::Shared, sys::Creation::CreateIfMissing});
    VU_TRY(target);
    QByteArray theirs(kBlock, Qt::Uninitialized), ours(kBlock, Qt::Uninitialized);
    const auto old_size = (*target)->Size();
    VU_TRY(old_size);
    qint64 offset = 0;
    for (;;) {
        const auto count = (*source)->Read(offset, theirs);
        VU_TRY(count);
        if (*count == 0)
            break;
        const QByteArrayView fresh(theirs.constData(), *count);
        bool same = false;
        if (offset < *old_size) {
            const auto had = (*target)->Read(offset, ours);
            VU_TRY(had);
            same = *had >= *count && std::equal(fresh.begin(), fresh.end(), ours.constData());
        }
        if (!same)
            VU_TRY((*target)->Write(offset, fresh));
        offset += *count;
    }
    return offset == *old_size ? Status() : (*target)->Resize(offset);
}

QString HeldPath(const QString& snapshot) {
    return snapshot + kHeldExtension;
}

/// Removes the folder and what is in it, if nothing holds it.
bool RemoveSnapshot(const QString& snapshot) {
    for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(snapshot, "*")))
        std::ignore = sys::Disk().Remove(sys::JoinPath(snapshot, entry.name));
    return !sys::IsFolder(snapshot) || sys::Disk().RemoveFolder(snapshot);
}

/// A snapshot folder of the backup's own, and the hold on it.
class Snapshot {
public:
    bool Make(QWidget* owner) {
        RemoveStoppedSnapshots();
        const QString base = Ret_Dir_Back();
        if (!DirMake_NoExist(owner, base))
            return false;
        folder_ = sys::JoinPath(base, kSnapshotPrefix + QUuid::createUuid().toString(QUuid::Id128).left(16));
        auto held = sys::Disk().Open(
            HeldPath(folder_), {sys::Access::ReadWrite, sys::Share::Exclusive, sys::Creation::MustBeNew});
        const Status made = held ? sys::Disk().MakeFolder(folder_) : Status(held.Error());
        if (!made) {
            BoxError(owner, Tr("Folder salinan backup tidak dapat dibuat:\n%1",
                               "The backup's copy folder cannot be made:\n%1")
                                .arg(WithWhatToDo(NamedFailure(made.Error()), made.Error())));
            return false;
        }
        held_ = std::move(*held);
        return true;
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

bool HasRoom(QWidget* owner, const QString& snapshot, const QStringList& files, const QString& folder) {
    qint64 needed = 0;
    for (const QString& name : files)
        needed += sys::Disk().Info(sys::JoinPath(folder, name)).ValueOr({}).size;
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

/// After a copy that failed: true when the user would try again. A file in use may be free soon.
bool TryAgain(QWidget* owner, const Failure& failure) {
    if (failure.kind != Failure::InUse)
        return Failed(owner, failure);
    return AskToTryAgain(
        owner, Tr("Backup gagal: ", "The backup failed: ") + NamedFailure(failure), failure,
        Tr("backup baru tidak ditulis; yang sebelumnya tetap ada, dan tidak ada yang hilang.",
           "no new backup is written; the ones before stay, and nothing is lost."));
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
    if (!snapshot.Make(owner) || !HasRoom(owner, snapshot.Folder(), tables, folder))
        return false;
    const auto copy_all = [&]() -> Status {
        for (const QString& name : tables)
            VU_TRY(BringUpToDate(sys::JoinPath(folder, name), sys::JoinPath(snapshot.Folder(), name)));
        return {};
    };
    // The long copy goes on beside the other computers' work; the hold covers only what changed meanwhile.
    for (Status copied; !(copied = copy_all());)
        if (!TryAgain(owner, copied.Error()))
            return false;
    QStringList packed;
    // While the books are held no change begins or ends, so these are the journals of this moment.
    const auto copy_journals = [&]() -> Status {
        packed = tables;
        for (const QString& name : VODirList(sys::JoinPath(folder, kChangeJournals))) {
            const Status copied =
                BringUpToDate(sys::JoinPath(folder, name), sys::JoinPath(snapshot.Folder(), name));
            if (!copied && copied.Error().kind == Failure::Missing)
                continue; // removed by hand since the listing: it belongs with no table
            VU_TRY(copied);
            packed << name;
        }
        return {};
    };
    for (;;) {
        Status copied;
        {
            // Without a sales table nothing can be written meanwhile.
            const auto freeze = BooksFreeze::Take(folder);
            if (!freeze && freeze.Error().byAnotherProgram) {
                if (!TryAgain(owner, freeze.Error()))
                    return false;
                continue;
            }
            if (!freeze && freeze.Error().text == kBackupElsewhere) {
                BoxError(owner, Tr("Backup gagal: komputer lain sedang membuat backup.\n\n"
                                   "Coba lagi setelah backup itu selesai.",
                                   "The backup failed: another computer is backing up.\n\n"
                                   "Try again once that backup is done."));
                return false;
            }
            if (!freeze && freeze.Error().kind != Failure::Missing) {
                BoxError(
                    owner,
                    Tr("Backup gagal: komputer lain sedang mengubah data terlalu lama:\n%1\n\n"
                       "Coba lagi nanti.",
                       "The backup failed: another computer has been changing the books too long:\n%1\n\n"
                       "Try again later.")
                        .arg(NamedFailure(freeze.Error())));
                return false;
            }
            copied = copy_all();
            if (copied)
                copied = copy_journals();
        }
        if (copied)
            break;
        // The freeze is let go first: the other counters must not wait while the box is up.
        if (!TryAgain(owner, copied.Error()))
            return false;
    }
    return ZipCompress(owner, archive, packed, snapshot.Folder());
}

void RemoveStoppedSnapshots() {
    const QString base = Ret_Dir_Back();
    for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(base, kSnapshotPrefix + "*"))) {
        const QString path = sys::JoinPath(base, entry.name);
        const bool is_held_file = !entry.isFolder && entry.name.endsWith(kHeldExtension, Qt::CaseInsensitive);
        const QString snapshot = is_held_file ? path.chopped(kHeldExtension.size()) : path;
        if ((!entry.isFolder && !is_held_file) || (is_held_file && sys::IsFolder(snapshot)))
            continue; // none of ours, or seen with its folder
        {
            // A running backup holds this file from before its folder is made until after the folder is gone.
            const auto held =
                sys::Disk().Open(HeldPath(snapshot), {sys::Access::ReadWrite, sys::Share::Exclusive});
            if ((!held && held.Error().kind != Failure::Missing) || !RemoveSnapshot(snapshot))
                continue;
        }
        std::ignore = sys::Disk().Remove(HeldPath(snapshot));
    }
}
