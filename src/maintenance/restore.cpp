#include "maintenance/restore.h"

#include "data/exclusive_mode.h"
#include "data/open.h"
#include "data/restore_claim.h"
#include "data/sale_journal.h"
#include "data/shared_tables.h"
#include "data/table_access.h"
#include "data/table_id.h"
#include "data/tables.h"
#include "foundation/boxes.h"
#include "foundation/directories.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "maintenance/backup_files.h"
#include "maintenance/file_steps.h"
#include "platform/system/archive.h"
#include "platform/system/file_system.h"
#include "platform/system/files.h"
#include "platform/system/volume.h"
#include "platform/table/work_area.h"

namespace {

constexpr qint64 kMostMarkerBytes = 64 * 1024;
/// What the unpacking adds to a member's name while it writes it.
const QString kUnpackedSuffix = ".part";

const QString kSavedUsers = "M_SECURI.TMP";
/// An archive by its name, so that it is listed among the backups if the program stops before removing it.
const QString kChosenCopy = "RESTORE.zip";
/// Enough of a member to read a table's header from.
constexpr qint64 kHeadSize = 32;
/// A table holds the records that its header counts, and those of an append that a crash left uncounted.
constexpr qint64 kUncountedRecords = table::kLargestAppend;
/// What the question of an open after a refused or failed restore says No leaves, before the program ends.
QString BooksAsBefore() {
    return Tr("data tetap seperti sebelum restore", "the books stay as they were before the restore");
}

/// The box names so many of the members that were left out, and counts the others.
constexpr qsizetype kNamedLeftOut = 10;
/// What no plain file of the program's is: a device, a pipe or a socket has one of these on either system.
constexpr quint32 kNoPlainFile = sys::kAttrDirectory | sys::kAttrReparsePoint | sys::kAttrDevice;
constexpr qint64 kMegabyte = 1024 * 1024;
/// The failure marker's first line; the restore's token follows, which ties its safety backup to the marker
/// in the data folder.
const QByteArray kUnderWay = "A restore is under way.";
const Bilingual kUnchanged = {"Restore dibatalkan, data anda tidak diubah.",
                              "The restore was stopped, your data have not been changed."};
/// What a restore erases from the data folder: the books, which the backup's take the place of, and their
/// index files, which the next start builds anew. Everything else stays where it is.
const QStringList kErasedFiles = {kBackedUpFiles, "M_*.CDX", kChangeJournals};
/// What a supervisor is to look at, which no restore erases and the safety backup holds too: the records that
/// a repair dropped and its clean copies, and the journals set aside.
const QStringList kSupervisorFiles = {"M_*.OLD", "M_*.NEW", kSetAsideJournals};
/// What no backup and no data folder lacks.
const Area kNeededTables[] = {kKontro, kTablID};

QString InDataFolder(const QString& name) {
    return sys::JoinPath(Ret_Dir_DB(), name);
}

bool LeadsElsewhere(QString member) {
    member.replace(u'\\', u'/');
    return sys::IsAbsolutePath(member) || member.split(u'/').contains("..");
}

QStringList DataFiles(const QStringList& masks) {
    QStringList names;
    for (const QString& mask : masks)
        names << VODirList(InDataFolder(mask));
    return names;
}

Failure Unfit(const QString& why, const QString& archive) {
    return {Failure::Damaged, why, archive};
}

/// A member that a restore takes must be a plain file that can lie in the data folder itself: leaving it
/// out could lose a table or a change's journal.
Status CheckRestored(const sys::ArchiveMember& member, const QString& archive) {
    if (sys::FileNameOf(member.name) != member.name || !member.isFile)
        return Unfit("A backup cannot hold the file " + member.name, archive);
    // Found before the books are erased, not when unpacking it fails half way.
    if (const QString refusal = sys::NameRefusal(Ret_Dir_DB(), member.name); !refusal.isEmpty())
        return Unfit("The file " + member.name + " of the backup cannot be restored here: " + refusal,
                     archive);
    // The program has no way to give a password.
    if (member.isEncrypted)
        return Unfit(Tr("Backup ini dienkripsi dengan password dan tidak bisa dibaca",
                        "The backup is encrypted with a password and cannot be read"),
                     archive);
    return {};
}

/// A member named as a table must be one, no larger than its header says.
Status CheckTable(const sys::ArchiveMember& member, const QString& archive) {
    VU_TRY(CheckRestored(member, archive));
    const auto size = table::DimensionsOfStart(member.head);
    if (!size)
        return Unfit("The file " + member.name + " of the backup is no table", archive);
    if (member.size > size->headerLength + (size->records + kUncountedRecords) * size->recordLength + 1)
        return Unfit("The file " + member.name + " of the backup is larger than its header says", archive);
    return {};
}

/// Whether a start could work with the folder. An older one may lack tables, which the upgrade adds.
Status CheckRestoredTables() {
    const QString settings_path = InDataFolder(TableFileName(kKontro));
    const auto settings = table::WorkArea::Open(settings_path, {.readOnly = true});
    VU_TRY(settings);
    const auto version = (*settings)->Get(u"VERSI");
    VU_TRY(version);
    // The start refuses newer data before the login, so nobody could reach the safety backup.
    if (version->AsNumber() > kDataVersion)
        return Failure{Failure::Damaged, "The backup needs a newer version of the application",
                       settings_path};
    const bool is_older = version->AsNumber() < kDataVersion;
    for (const auto& definition : NewDatabaseTables()) {
        const QString path = InDataFolder(TableFileName(definition->TableAlias()));
        if (!is_older || VOFile(path))
            VU_TRY(table::WorkArea::Open(path, {.readOnly = true}));
    }
    return {};
}

/// What a safety backup packs: the folder as it is now, not as it was at the start, for whatever is left out
/// is about to be erased. A journal goes too, or a failed restore would give back its sale half changed.
QStringList PresentFiles() {
    return WithJournals(VODirList(InDataFolder(kBackedUpFiles)), Ret_Dir_DB()) + DataFiles(kSupervisorFiles);
}

/// Whether each name that the restore writes holds nothing or a plain file that it erases first; if not, says
/// which. A folder, link or device there would make the unpacking fail after the erase.
bool CanWriteMembers(QObject* owner, const QStringList& members) {
    // Listed, not looked up: a link that leads nowhere is there all the same.
    const auto entries = sys::Disk().List(Ret_Dir_DB());
    if (!Succeeded(owner, entries ? Status() : entries.Error()))
        return false;
    for (const sys::FileInfo& entry : *entries) {
        const auto named = [&](const QString& suffix) {
            return [&, suffix](const QString& member) {
                return (member + suffix).compare(entry.name, Qt::CaseInsensitive) == 0;
            };
        };
        // Each member is unpacked under a temporary name beside it first, which takes the place of whatever
        // stands there but a folder.
        if (std::ranges::any_of(members, named(kUnpackedSuffix))) {
            if (!entry.isFolder || entry.isLink)
                continue;
        } else if (!std::ranges::any_of(members, named({})) ||
                   (!entry.isFolder && !entry.isLink && (entry.attributes & kNoPlainFile) == 0 &&
                    std::ranges::any_of(kErasedFiles, std::bind_front(sys::FitsMask, entry.name)))) {
            continue;
        }
        BoxError(owner, kUnchanged.Text() +
                            Tr(" Di tempat file yang di-restore ada sesuatu yang bukan file biasa:\r\n%1\r\n"
                               "Pindahkan atau hapus itu, lalu coba lagi.",
                               " Something that is no plain file stands where the restore must write:\r\n"
                               "%1\r\nMove or remove it, and try again.")
                                .arg(sys::Shown(InDataFolder(entry.name))));
        return false;
    }
    return true;
}

/// Whether each file that the restore erases can be erased; if not, says which and what to do. A file that
/// another program holds, or that the system keeps from being changed, would stop the erasing half way, and
/// then the putting back of the safety backup too. The tables must be closed, or they hold their files.
bool CanEraseBooks(QObject* owner, const QStringList& members) {
    if (!CanWriteMembers(owner, members))
        return false;
    QStringList paths;
    for (const QString& name : DataFiles(kErasedFiles))
        paths << InDataFolder(name);
    return CanEraseAll(owner, paths,
                       {Tr("Restore: file ini tidak bisa dihapus: ", "The restore cannot delete this file: "),
                        Tr("restore dibatalkan, data anda tidak diubah.",
                           "the restore is stopped; your data are unchanged."),
                        Tr("Restore dibatalkan, data anda tidak diubah.",
                           "The restore was stopped, your data have not been changed.")});
}

qint64 SizeOf(const QString& path) {
    return sys::Disk().Info(path).ValueOr({}).size;
}

/// Whether every disk that the restore writes to has room for all it holds there at once; if not, says so.
/// Tables deflate well, so the safety backup and its recovery copy are taken at the size of what they pack,
/// beside the copy of the books that the safety backup is packed from:
/// should one still not fit, it fails before the data folder is touched. The books are erased before
/// the members are unpacked, and its users are copied aside before and back after. A disk that cannot be
/// measured passes.
bool HasRoom(QObject* owner, const QString& archive, const BackupMembers& members) {
    qint64 present = 0, erased = 0;
    for (const QString& name : PresentFiles())
        present += SizeOf(InDataFolder(name));
    for (const QString& name : DataFiles(kErasedFiles))
        erased += SizeOf(InDataFolder(name));
    const qint64 users = SizeOf(InDataFolder(TableFileName(kSecuri)));
    struct Need {
        QString folder; ///< the first of the disk's that the restore writes to
        qint64 bytes = 0;
    };
    QMap<QString, Need> needs; // by the root of each disk
    const auto need = [&](const QString& folder, qint64 bytes) {
        Need& disk = needs[sys::VolumeOf(folder).root];
        if (disk.folder.isEmpty())
            disk.folder = folder;
        disk.bytes += bytes;
    };
    need(Ret_Dir_DB(), users + std::max<qint64>(0, members.size + users - erased));
    need(Ret_Dir_Back(), 2 * present); // the safety backup, and the copy of the books it is packed from
    need(sys::FolderOf(Ret_File_BackupTemp()), present);
    if (sys::IsSameFile(archive, Ret_File_BackupTemp()))
        need(Ret_Dir_Back(), SizeOf(archive));
    for (auto disk = needs.begin(); disk != needs.end(); ++disk) {
        const auto space = sys::Disk().Space(disk.key());
        if (!space || space->free >= disk->bytes)
            continue;
        const QString text = Tr("Sisa space harddisk tidak cukup untuk restore ini di\r\n%1\r\n"
                                "Dibutuhkan: %2 MB, tersedia: %3 MB\r\nData anda tidak diubah.",
                                "There is not enough free disk space for this restore in\r\n%1\r\n"
                                "Needed: %2 MB, free: %3 MB\r\nYour data have not been changed.");
        BoxWarning(owner, Tr("Space tidak cukup", "Space not enough"),
                   text.arg(sys::Shown(disk->folder))
                       .arg((disk->bytes + kMegabyte - 1) / kMegabyte)
                       .arg(space->free / kMegabyte));
        return false;
    }
    return true;
}

class Restore {
public:
    Restore(QObject* owner, const QString& archive, const QString& safety, const QStringList& members,
            const RestoreWorkers& workers, RestoreClaim& claim)
        : owner_(owner),
          chosen_(archive),
          source_(archive),
          safety_(safety),
          members_(members),
          workers_(workers),
          claim_(claim) {}

    RestoreOutcome Run();
    /// Whether it put the safety backup back.
    bool PutBack() const { return put_back_; }

private:
    RestoreOutcome Attempt();
    bool SetUsersAside();
    bool MakeSafetyBackup();
    bool ReplaceTables();
    void KeepUserCounter();
    bool BeginRisk();
    void EndRisk(bool in_place);
    void DropChosenCopy(bool restored);

    QObject* owner_;
    const QString chosen_;
    QString source_; ///< the chosen archive, or a copy where the restore writes over that
    const QString safety_;
    const QStringList& members_;
    const RestoreWorkers& workers_;
    RestoreClaim& claim_;
    qint64 last_user_id_ = 0;
    bool put_back_ = false;
    std::unique_ptr<sys::File> saved_users_; ///< held open, so that no start elsewhere takes it for left over
};

RestoreOutcome Restore::Run() {
    const RestoreOutcome outcome = Attempt();
    // However it went, the users table is in its place, and the copy would only stand in the way of a
    // backup of the whole folder.
    saved_users_.reset();
    DropSavedUsers();
    return outcome;
}

RestoreOutcome Restore::Attempt() {
    if (!SetUsersAside()) {
        const OpenRefusalKeeps keeps(BooksAsBefore());
        DBSecuriOpen();
        NeedShared(owner_);
        return RestoreOutcome::Refused;
    }
    last_user_id_ = TableIDGet(owner_, Counter::User);
    CloseAllDB();

    const bool backed_up = CanEraseBooks(owner_, members_) && MakeSafetyBackup();
    // Again, for a copy that opened the books while the safety backup was written would stop the erase half
    // way: it began before the claim, which keeps out what begins after it.
    const bool at_risk = backed_up && CanEraseBooks(owner_, members_) && BeginRisk();
    const bool restored = at_risk && ReplaceTables();
    if (restored)
        KeepUserCounter();
    else if (at_risk && !PutSafetyBackupBack(owner_, workers_.unpack))
        VOQuit(); // the markers stay, so the next start tries again
    put_back_ = at_risk && !restored;
    // Until then the recovery's archive is not ours to erase: it may be the chosen one. The data folder's
    // marker first says that the books are in place; should it fail to, this copy's next start sees it so.
    const bool in_place = !at_risk || Succeeded(owner_, claim_.MarkBooksInPlace());
    if (backed_up)
        EndRisk(in_place);
    DropChosenCopy(restored);
    if (restored)
        return RestoreOutcome::Restored;

    if (at_risk)
        workers_.buildMissingIndexes();
    const OpenRefusalKeeps keeps(BooksAsBefore());
    DBSharedOpen(owner_);
    DBSecuriOpen();
    NeedShared(owner_);
    return RestoreOutcome::Failed;
}

bool Restore::SetUsersAside() {
    DBSecuriClose();
    if (!CopyPatiently(owner_, InDataFolder(TableFileName(kSecuri)), InDataFolder(kSavedUsers), 1))
        return false;
    auto held = sys::Disk().Open(InDataFolder(kSavedUsers), {});
    if (held)
        saved_users_ = std::move(*held);
    return Succeeded(owner_, held ? Status() : held.Error());
}

bool Restore::MakeSafetyBackup() {
    if (sys::IsSameFile(chosen_, Ret_File_BackupTemp())) {
        const QString copy = sys::JoinPath(Ret_Dir_Back(), kChosenCopy);
        if (!CopyPatiently(owner_, chosen_, copy, 1))
            return false;
        source_ = copy;
    }
    return workers_.pack(safety_, PresentFiles(), Ret_Dir_DB());
}

/// From here until EndRisk, a start puts the safety backup back: this copy's, while the data folder's
/// marker says that the erase began; any other's start waits for it.
bool Restore::BeginRisk() {
    return Succeeded(owner_, sys::CopyFile(safety_, Ret_File_BackupTemp())) &&
           Succeeded(owner_,
                     sys::ReplaceFile(Ret_File_SystemFailed(), kUnderWay + "\n" + claim_.Token().toUtf8())) &&
           Succeeded(owner_, claim_.MarkErasing());
}

/// Work must not go on beside the marker while the data folder's says that the erase began, for the next
/// start would take it back. Once it says that the books are in place, the next start only removes the
/// marker.
void Restore::EndRisk(bool in_place) {
    const QString if_not =
        in_place ? Tr("start berikutnya menghapus file ini.", "the next start removes this file.")
                 : Tr("program berhenti, dan start berikutnya mengembalikan data seperti sebelum restore.",
                      "the program ends, and its next start puts back the books of before the restore.");
    if (!EraseOrAsk(owner_, "Restore", Ret_File_SystemFailed(), if_not)) {
        if (!in_place)
            VOQuit();
        return;
    }
    if (sys::Disk().SyncFolder(sys::FolderOf(Ret_File_SystemFailed())))
        VOFErase(owner_, Ret_File_BackupTemp());
}

bool Restore::ReplaceTables() {
    // The backup's journals come last, once its tables are in place and fit to be worked with: until then
    // the old books may have to come back, and a journal of the backup must not lie beside them.
    QStringList tables, journals;
    for (const QString& member : members_)
        (IsChangeJournal(member) ? journals : tables) << member;
    const auto erase = [&](const QString& name) { return VOFErase(owner_, InDataFolder(name)); };
    return std::ranges::all_of(DataFiles(kErasedFiles), erase) &&
           workers_.unpack(source_, tables, Ret_Dir_DB()) &&
           CopyPatiently(owner_, InDataFolder(kSavedUsers), InDataFolder(TableFileName(kSecuri))) &&
           Succeeded(owner_, CheckRestoredTables()) &&
           (journals.isEmpty() || workers_.unpack(source_, journals, Ret_Dir_DB()));
}

void Restore::KeepUserCounter() {
    if (!VOOpen2(TableFileName(kTablID), kTablID, {}, Ret_Dir_DB(), true, false))
        VOQuit();
    // Refused, the counter stays lower: a draw passes over the IDs that the kept users hold.
    if (TableIDGet(owner_, Counter::User) < last_user_id_)
        (void)TableIDUpdate(owner_, Counter::User, last_user_id_);
    VOCloseArea(kTablID);
}

void Restore::DropChosenCopy(bool restored) {
    if (source_ == chosen_)
        return;
    if (restored)
        VOFErase(owner_, source_);
    else
        VOFRename(owner_, source_, chosen_);
}

bool TakeExclusiveUse(QObject* owner) {
    const PositionGuard guard(kSecuri); // a refusal looks through the users
    return NeedExclusive(owner);
}

/// The claim, or null after a box; while another computer restores or works on the books alone, the box asks
/// whether to try again.
std::unique_ptr<RestoreClaim> TakeClaim(QObject* owner) {
    for (;;) {
        auto claim = RestoreClaim::Take(Ret_Dir_DB());
        if (claim)
            return std::move(*claim);
        if (claim.Error().kind != Failure::InUse) {
            BoxError(owner, kUnchanged.Text() + "\r\n" + NamedFailure(claim.Error()));
            return nullptr;
        }
        if (!BoxAsk(owner, "Restore",
                    kUnchanged.Text() + "\r\n" + claim.Error().text +
                        Tr("\r\n\r\nCoba lagi ?", "\r\n\r\nTry again ?"),
                    Reply::Yes))
            return nullptr;
    }
}

} // namespace

Result<BackupMembers> CheckBackup(const QString& archive) {
    const auto members = sys::DescribeArchive(archive, kHeadSize);
    VU_TRY(members);
    BackupMembers found;
    QStringList names;
    for (const sys::ArchiveMember& member : *members) {
        const QString name = sys::FileNameOf(member.name);
        // A member with the name of the saved users would bring its own passwords and rights.
        if (LeadsElsewhere(member.name) || name.toUpper() == kSavedUsers)
            return Unfit("A backup cannot hold the file " + member.name, archive);
        if (sys::FitsMask(name, kBackedUpFiles)) {
            VU_TRY(CheckTable(member, archive));
            names << name.toUpper();
        } else if (IsChangeJournal(name)) {
            VU_TRY(CheckRestored(member, archive));
        } else {
            found.leftOut << member.name;
            continue;
        }
        found.restored << member.name;
        found.size += member.size;
    }
    for (const Area& needed : kNeededTables) {
        if (!names.contains(TableFileName(needed)))
            return Unfit("The backup lacks the file " + TableFileName(needed), archive);
    }
    VU_TRY(sys::CheckArchive(archive, found.restored));
    return found;
}

RestoreReport RestoreData(QObject* owner, const QString& archive, const RestoreWorkers& workers) {
    const auto members = CheckBackup(archive);
    if (!Succeeded(owner, members ? Status() : members.Error()) || !HasRoom(owner, archive, *members))
        return {RestoreOutcome::Refused};
    // Before the claim, which keeps the other computers waiting while the user reads it.
    const QString safety = SafetyBackupPath();
    BoxInfo(
        owner, "Backup",
        Tr("Sebelum proses restore dijalankan,\r\nsistem akan membackup seluruh data anda saat ini ke: \r\n",
           "Before this process being running,\r\nsystem will backup your current data to: \r\n") +
            sys::Shown(safety));
    // Before the books are looked at, so that no other computer starts or writes while this one looks.
    const auto claim = TakeClaim(owner);
    if (!claim)
        return {RestoreOutcome::Refused};
    // What the restore only tells comes once the others work again; a question must come while it runs. The
    // first box at the program's end lets go of the claim.
    DeferredBoxes told;
    const QuitCleanup told_at_quit([&] { told.ShowNow(); }); // the program ends without unwinding
    Restore restore(owner, archive, safety, members->restored, workers, *claim);
    const RestoreReport report = TakeExclusiveUse(owner) ? RestoreReport{restore.Run(), members->leftOut}
                                                         : RestoreReport{RestoreOutcome::Refused};
    // A stop before this leaves the marker, for the next start. The others work again before the box.
    std::ignore = claim->Finish();
    told.ShowNow();
    if (restore.PutBack())
        BoxWarning(owner, "Restore",
                   Tr("Restore gagal. Data anda sudah dikembalikan seperti sebelum restore, tidak diubah.",
                      "The restore failed. Your data are back as they were before it, unchanged."));
    return report;
}

Result<bool> IsSafetyBackupDue() {
    // A marker of a few lines: anything larger is none of ours, and is read as one that cannot be read.
    const QByteArray failed =
        sys::ReadFile(Ret_File_SystemFailed(), sys::Links::Refuse, kMostMarkerBytes).ValueOr(kUnderWay);
    const QByteArray token = failed.mid(kUnderWay.size()).trimmed();
    if (token.isEmpty())
        return true; // an older program's, or one that cannot be read: the safe side
    const auto mark = ReadRestoreMark(Ret_Dir_DB());
    VU_TRY(mark);
    if (mark->state != RestoreMark::None)
        return mark->erasing && mark->token.toUtf8() == token;
    // Gone from the books it was in: removed once they were in place. Gone with them, the data folder is not
    // what it was (a share not reached yet), and only the safety backup knows the books.
    for (const Area& needed : kNeededTables) {
        if (const QString path = InDataFolder(TableFileName(needed)); !VOFile(path))
            return Failure{Failure::Missing, Tr("Tabel data tidak ada", "The books are not there"), path};
    }
    return false;
}

std::unique_ptr<RestoreKeptOut> AwaitStoppedOrRunningRestore(QObject* owner) {
    for (;;) {
        // Before the look: a restore that makes its marker later waits for this start's end.
        auto kept = RestoreKeptOut::Take(Ret_Dir_DB());
        const auto mark = kept ? ReadRestoreMark(Ret_Dir_DB()) : Result<RestoreMark>(kept.Error());
        if (mark && mark->state == RestoreMark::None)
            return std::move(*kept);
        if (mark && mark->state == RestoreMark::Stopped && !mark->erasing) {
            // The books are as they were. A restore that has only just made its marker holds it open.
            const Status dropped = DropStoppedRestoreMark(Ret_Dir_DB());
            if (dropped)
                return std::move(*kept);
            if (dropped.Error().kind != Failure::InUse) {
                kept = nullptr;
                std::ignore = Succeeded(owner, dropped);
                return nullptr;
            }
            continue;
        }
        // This copy's own, which its start is about to put back; or, without its failure marker, one that
        // had its books in place again.
        if (mark && mark->state == RestoreMark::Stopped && IsOwnRestore(*mark)) {
            if (VOFile(Ret_File_SystemFailed()) || Succeeded(owner, DropStoppedRestoreMark(Ret_Dir_DB())))
                return std::move(*kept);
            return nullptr;
        }
        // Nothing held while the box is up.
        kept = nullptr;
        const Status refused = CheckNoRestore(Ret_Dir_DB());
        if (mark && refused)
            continue; // it ended meanwhile
        const Failure refusal = mark ? refused.Error() : mark.Error();
        const QString text = mark ? refusal.text : NamedFailure(refusal);
        // One stopped half way elsewhere is put back by that computer's start, which this one may wait for.
        if (!BoxAsk(owner, RefusalTitle(refusal),
                    text + Tr("\r\n\r\nCoba lagi ? Jika tidak, program berhenti.",
                              "\r\n\r\nTry again ? If not, the program ends."),
                    Reply::Yes))
            return nullptr;
    }
}

bool PutSafetyBackupBack(QObject* owner, const ArchiveStep& unpack) {
    const QString safety = Ret_File_BackupTemp();
    const auto listed = sys::ListArchive(safety);
    if (!Succeeded(owner, listed ? Status() : listed.Error()))
        return false;
    QStringList books, own_journals;
    for (const QString& member : *listed) {
        const QString name = sys::FileNameOf(member);
        if (IsChangeJournal(name))
            own_journals << name.toUpper();
        if (IsChangeJournal(name) || sys::FitsMask(name, kBackedUpFiles))
            books << member;
    }
    // Gone before the old books come back, for the next start would put an older copy of a sale over a
    // change saved since. The unpacking syncs the folder, and with it these removals, before the marker goes.
    for (const QString& name : VODirList(InDataFolder(kChangeJournals))) {
        if (!own_journals.contains(name.toUpper()) && !VOFErase(owner, InDataFolder(name)))
            return false;
    }
    // An index file that is still there may be the other backup's; the engine notices that by itself.
    return unpack(safety, books, Ret_Dir_DB());
}

QString LeftOutText(const QStringList& members) {
    if (members.isEmpty())
        return {};
    QString names = members.first(std::min(members.size(), kNamedLeftOut)).join(", ");
    if (members.size() > kNamedLeftOut)
        names += Tr(" dan %1 lainnya", " and %1 more").arg(members.size() - kNamedLeftOut);
    return Tr("File ini bukan bagian dari backup dan tidak dipanggil kembali: ",
              "These files are no part of a backup and were not restored: ") +
           names;
}

void DropSavedUsers() {
    std::ignore = sys::Disk().Remove(InDataFolder(kSavedUsers)); // refused while a restore holds it
}
