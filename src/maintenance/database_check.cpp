#include "maintenance/database_check.h"

#include "data/db_kontro.h"
#include "data/shared_tables.h"
#include "data/table_access.h"
#include "data/tables.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "maintenance/indexes.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "ui/lists/win_init_db_new.h"

namespace {

constexpr int kLockTries = 50;
const Area kInspected = "VQTABLE";
const Area kIndexed = "MTINDEX";

bool OpenSettings() {
    return VOOpen(TableFileName(kKontro), kInspected, {}, Ret_Dir_DB());
}

/// Nothing, after a box, when there is no settings table.
std::optional<int> StoredVersion(QWidget* owner) {
    const QString dir = VORetFullPath(Ret_Dir_DB()), name = TableFileName(kKontro);
    // The structure check does this for the other tables, but only this one can tell that it must run.
    if (UndoCutUpgrade(owner, dir, InitDB_Kontro()))
        ListDataFile(dir, name);
    if (!VOFile(dir + name)) {
        BoxError(owner, "File " + sys::Shown(dir + name) + Tr(" tidak ada !", " missing !"));
        return {};
    }
    if (!OpenSettings())
        return {};
    // Every write of a setting needs the one record.
    if (kInspected->Eof()) {
        VOCloseArea(kInspected);
        const Failure damage{Failure::Damaged, "The table has no record", dir + name};
        BoxError(owner, WithWhatToDo(NamedFailure(damage), damage));
        return {};
    }
    const int version = kInspected.Int("VERSI");
    VOCloseArea(kInspected);
    return version;
}

void RefuseNewerData(QWidget* owner, int stored_version) {
    const QString text = Tr("Versi aplikasi anda lebih rendah daripada versi data anda,\r\n"
                            "mohon update aplikasi !\r\nVersi Data: %1 - Versi Aplikasi: %2",
                            "Application version was lower than your data version,\r\n"
                            "please update the application !\r\nData Version: %1 - Application Version: %2");
    BoxError(owner, text.arg(stored_version).arg(kDataVersion));
}

bool WriteSetting(QWidget* owner, const QString& field, const Value& value) {
    if (!OpenSettings())
        return false;
    const QString if_not = Tr("program tidak dimulai.", "the program does not start.");
    bool written = WaitForRLockOrAsk(kInspected, owner, kLockTries, if_not);
    if (written) {
        VOFieldPut(kInspected, field, value);
        written = CommitOrAsk(kInspected, if_not) && VOUnlockDB(kInspected);
    }
    VOCloseArea(kInspected);
    return written;
}

/// The index file must begin with the tags of its definition, in their order.
bool HasWrongTags(const IndexFile& file) {
    if (file.Order().empty() || file.IsMustCreate() || !VOOpen(file.FileDB(), kIndexed, {}, file.Path()))
        return false;
    const std::vector<table::Tag> tags = kIndexed->Tags();
    VOCloseArea(kIndexed);
    const auto same_name = [](const IndexOrder& order, const table::Tag& tag) {
        return order.cOrder.toUpper() == tag.name.toUpper();
    };
    return std::ranges::mismatch(file.Order(), tags, same_name).in1 != file.Order().end();
}

/// False where one is held and the user would not wait: the start ends then, before the new version is
/// stored, so that the next start looks again.
bool EraseWrongIndexes(QWidget* owner) {
    return std::ranges::all_of(Indexes_Files(), [owner](const QString& alias) {
        return !HasWrongTags(DataIndexFile(alias)) ||
               EraseIndexFile(owner, alias, kStartStep.Text(), kEndsTriedAgain.Text());
    });
}

} // namespace

bool SystemValidateDB(QWidget* owner, bool rebuild) {
    const std::optional<int> version = StoredVersion(owner);
    if (!version)
        return false;
    if (*version > kDataVersion) {
        RefuseNewerData(owner, *version);
        return false;
    }
    const bool older = *version < kDataVersion;
    if (older && !SystemInitDB(owner, true, true, Ret_Dir_DB()))
        return false;
    if (!SystemCheckVersi(*version, Ret_Dir_DB()) || !WriteSetting(owner, "AKTIF", sys::Today()))
        return false;
    DBKontroGet().LoadData();
    if (older) {
        // Before the new version is stored: after that, no start would look at the tags again.
        if (!EraseWrongIndexes(owner) || !WriteSetting(owner, "VERSI", kDataVersion))
            return false;
        DBKontroGet().dwVersi = kDataVersion;
    }

    if (IsProsesIndexes())
        Indexes_CreateEx(owner, nullptr, true, false);
    else if (rebuild)
        Indexes_Create(owner, true, false, false);
    CheckSystemEx(owner, false);
    return DBSecuriOpen(true) && DBSharedOpen(owner, true);
}

bool SystemInitDB(QWidget* owner, bool data_file, bool check_alias, const QString& folder) {
    InitDatabase check(owner, [owner] { return WinInitDBNew::Open(owner); });
    check.DataFile(data_file);
    check.CheckAlias(check_alias);
    check.DirDB(VORetFullPath(folder).chopped(1));
    for (auto& table : CheckedTables())
        check.AddInitDBTable(std::move(table));
    return check.CheckDB();
}

bool SystemCheckVersi(int /*stored_version*/, const QString& folder) {
    return VOOpen(TableFileName(kSecuri), kInspected, {}, folder) && VOCloseArea(kInspected);
}

bool CheckSystemEx(QWidget* owner, bool upgraded) {
    if (upgraded && !EraseWrongIndexes(owner))
        return false;
    const auto is_missing = [](const QString& alias) { return DataIndexFile(alias).IsMustCreate(); };
    if (std::ranges::any_of(Indexes_Files(), is_missing))
        Indexes_Create(owner, false, false, false);
    return true;
}
