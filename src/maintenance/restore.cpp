#include "maintenance/restore.h"

#include "data/exclusive_mode.h"
#include "data/shared_tables.h"
#include "data/table_access.h"
#include "data/table_id.h"
#include "data/tables.h"
#include "foundation/boxes.h"
#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "maintenance/backup_files.h"
#include "maintenance/file_steps.h"
#include "platform/system/archive.h"
#include "platform/system/files.h"
#include "platform/table/work_area.h"

namespace {

const QString kSavedUsers = "M_SECURI.TMP";
/// An archive by its name, so that it is listed among the backups if the program stops before removing it.
const QString kChosenCopy = "RESTORE.zip";
/// Enough of a member to read a table's header from.
constexpr qint64 kHeadSize = 32;
/// A table holds the records that its header counts, and those of an append that a crash left uncounted.
constexpr qint64 kUncountedRecords = 1000;
/// The box names so many of the members that were left out, and counts the others.
constexpr qsizetype kNamedLeftOut = 10;

QString InDataFolder(const QString& name) {
    return sys::JoinPath(Ret_Dir_DB(), name);
}

bool LeadsElsewhere(QString member) {
    member.replace(u'\\', u'/');
    return sys::IsAbsolutePath(member) || member.split(u'/').contains("..");
}

Failure Unfit(const QString& why, const QString& archive) {
    return {Failure::Damaged, why, archive};
}

/// A member named as a table must be one, in the data folder itself and no larger than its header says:
/// leaving it out could lose the table.
Status CheckTable(const sys::ArchiveMember& member, const QString& archive) {
    if (sys::FileNameOf(member.name) != member.name || !member.isFile)
        return Unfit("A backup cannot hold the file " + member.name, archive);
    // Found before the data folder is emptied, not when unpacking it fails half way.
    if (const QString refusal = sys::NameRefusal(Ret_Dir_DB(), member.name); !refusal.isEmpty())
        return Unfit("The file " + member.name + " of the backup cannot be restored here: " + refusal,
                     archive);
    // The program has no way to give a password.
    if (member.isEncrypted)
        return Unfit(Tr("Backup ini dienkripsi dengan password dan tidak bisa dibaca",
                        "The backup is encrypted with a password and cannot be read"),
                     archive);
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

class Restore {
public:
    Restore(QObject* owner, const QString& archive, const QStringList& tables, const RestoreWorkers& workers)
        : owner_(owner), chosen_(archive), source_(archive), tables_(tables), workers_(workers) {}

    RestoreOutcome Run();

private:
    RestoreOutcome Attempt();
    bool SetUsersAside();
    bool MakeSafetyBackup();
    bool ReplaceTables();
    void KeepUserCounter();
    bool BeginRisk();
    void EndRisk();
    void PutSafetyBackupBack();
    void DropChosenCopy(bool restored);

    QObject* owner_;
    const QString chosen_;
    QString source_; ///< the chosen archive, or a copy where the restore writes over that
    const QStringList& tables_;
    const RestoreWorkers& workers_;
    qint64 last_user_id_ = 0;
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
        DBSecuriOpen();
        NeedShared(owner_);
        return RestoreOutcome::Refused;
    }
    last_user_id_ = TableIDGet(owner_, Counter::User);
    CloseAllDB();

    const bool backed_up = MakeSafetyBackup();
    const bool at_risk = backed_up && BeginRisk();
    const bool restored = at_risk && ReplaceTables();
    if (restored)
        KeepUserCounter();
    else if (at_risk)
        PutSafetyBackupBack();
    if (backed_up) // until then the recovery's archive is not ours to erase: it may be the chosen one
        EndRisk();
    DropChosenCopy(restored);
    if (restored)
        return RestoreOutcome::Restored;

    if (at_risk)
        workers_.buildMissingIndexes();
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
    const QString safety = SafetyBackupPath();
    BoxInfo(
        owner_, "Backup",
        Tr("Sebelum proses restore dijalankan,\r\nsistem akan membackup seluruh data anda saat ini ke: \r\n",
           "Before this process being running,\r\nsystem will backup your current data to: \r\n") +
            sys::Shown(safety));
    if (sys::IsSameFile(chosen_, safety) || sys::IsSameFile(chosen_, Ret_File_BackupTemp())) {
        const QString copy = sys::JoinPath(Ret_Dir_Back(), kChosenCopy);
        if (!CopyPatiently(owner_, chosen_, copy, 1))
            return false;
        source_ = copy;
    }
    // As the folder is now, not as it was at the start: whatever is left out here is about to be erased.
    // A journal goes too, or a failed restore would give back its sale half changed for good.
    return workers_.pack(safety,
                         VODirList(InDataFolder(kBackedUpFiles)) + VODirList(InDataFolder(kChangeJournals)),
                         Ret_Dir_DB());
}

/// From here until EndRisk, a start puts the safety backup back.
bool Restore::BeginRisk() {
    return Succeeded(owner_, sys::CopyFile(SafetyBackupPath(), Ret_File_BackupTemp())) &&
           Succeeded(owner_,
                     sys::ReplaceFile(Ret_File_SystemFailed(), QByteArray("A restore is under way.")));
}

/// Work must not go on beside the marker, for the next start would take it back.
void Restore::EndRisk() {
    VOFEraseEx(owner_, Ret_File_SystemFailed(), kFileTries);
    if (sys::Disk().SyncFolder(sys::FolderOf(Ret_File_SystemFailed())))
        VOFErase(owner_, Ret_File_BackupTemp());
}

bool Restore::ReplaceTables() {
    return VOFEraseAll2(owner_, Ret_Dir_DB(), {kSavedUsers}) &&
           workers_.unpack(source_, tables_, Ret_Dir_DB()) &&
           CopyPatiently(owner_, InDataFolder(kSavedUsers), InDataFolder(TableFileName(kSecuri))) &&
           Succeeded(owner_, CheckRestoredTables());
}

void Restore::KeepUserCounter() {
    if (!VOOpen2(TableFileName(kTablID), kTablID, {}, Ret_Dir_DB(), true, false))
        VOQuit();
    if (TableIDGet(owner_, Counter::User) < last_user_id_)
        TableIDUpdate(owner_, Counter::User, last_user_id_);
    VOCloseArea(kTablID);
}

void Restore::PutSafetyBackupBack() {
    // An index file that is still there may be the other backup's; the engine notices that by itself.
    const QString safety = Ret_File_BackupTemp();
    if (!workers_.unpack(safety, sys::ListArchive(safety).ValueOr({}), Ret_Dir_DB()))
        VOQuit(); // the marker stays, so the next start tries again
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
        if (!sys::FitsMask(name, kBackedUpFiles)) {
            found.leftOut << member.name;
            continue;
        }
        VU_TRY(CheckTable(member, archive));
        found.tables << member.name;
        names << name.toUpper();
    }
    for (const Area& needed : {kKontro, kTablID}) {
        if (!names.contains(TableFileName(needed)))
            return Unfit("The backup lacks the file " + TableFileName(needed), archive);
    }
    VU_TRY(sys::CheckArchive(archive, found.tables));
    return found;
}

RestoreReport RestoreData(QObject* owner, const QString& archive, const RestoreWorkers& workers) {
    const auto members = CheckBackup(archive);
    if (!Succeeded(owner, members ? Status() : members.Error()) || !TakeExclusiveUse(owner))
        return {RestoreOutcome::Refused};
    return {Restore(owner, archive, members->tables, workers).Run(), members->leftOut};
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
