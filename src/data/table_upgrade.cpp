// The upgrade of one table. The old file is only read, and the last step puts the finished copy in its
// place. While the table is missing, its ".OLD" file and the work copy together say that the swap was cut.

#include "data/books_hold.h"
#include "data/frame_timer.h"
#include "data/sales_rewrite.h"
#include "data/structure_check.h"
#include "data/table_access.h"
#include "data/table_structure.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"

namespace {

/// The work copy of a check that has the folder to itself.
const QString kCommonWorkCopy = "MTemp.dbf";

/// "M_KONTRO.QZ2" gives "INKONTRO.INT".
QString OwnWorkCopy(const InitDBTable& table) {
    return "IN" + VOChangeExtFile(table.FileName(), "INT").mid(2);
}

/// A table's files, and the names they get when it is replaced.
struct TableFiles {
    QString table;
    QString memo = VOChangeExtFile(table, "FPT");
    QString oldTable = VOChangeExtFile(table, "OLD");
    QString oldMemo = VOChangeExtFile(table, "OLF");
};

/// The table goes last, so that this can itself be cut and repeated.
bool RenameBack(QObject* owner, const TableFiles& files) {
    return (!VOFile(files.oldMemo) || VOFRename(owner, files.oldMemo, files.memo)) &&
           ReplaceBooksFile(owner, files.table,
                            [&] { return VOFRename(owner, files.oldTable, files.table); });
}

/// The first rule whose `member` names the field, or null.
template <class Rule>
const Rule* RuleFor(const std::vector<Rule>& rules, QString Rule::*member, const QString& field) {
    const auto found = std::ranges::find_if(
        rules, [&](const Rule& rule) { return (rule.*member).trimmed().toUpper() == field; });
    return found == rules.end() ? nullptr : &*found;
}

/// The positions of a field in the old table and in the new.
struct FieldCopy {
    int from, to;
};

/// Where each field of the new table gets its value. The copies come first, then the fills.
struct FieldPlan {
    std::vector<FieldCopy> copies;
    std::vector<InitDBTable::Fill> forced, filled;
    QString missingSource; ///< the first that a rename insists on
};

FieldPlan PlanFields(const InitDBTable& table) {
    using Fill = InitDBTable::Fill;
    FieldPlan plan;
    for (const table::Field& field : table.TableStruct()) {
        const QString name = field.name.trimmed().toUpper();
        if (const Fill* force = RuleFor(table.FieldsFillForce(), &Fill::field, name)) {
            plan.forced.push_back({name, force->value});
            continue;
        }
        if (const int from = kOldTable->FieldPos(name)) {
            plan.copies.push_back({from, kNewTable->FieldPos(name)});
            continue;
        }
        if (const auto* rename = RuleFor(table.FieldsChangeName(), &InitDBTable::ChangeName::target, name)) {
            if (const int from = kOldTable->FieldPos(rename->source.trimmed()))
                plan.copies.push_back({from, kNewTable->FieldPos(name)});
            else if (rename->report_missing && plan.missingSource.isEmpty())
                plan.missingSource = rename->source;
        }
        if (const Fill* fill = RuleFor(table.FieldsFillWith(), &Fill::field, name))
            plan.filled.push_back({name, fill->value});
    }
    return plan;
}

/// A field that keeps its shape keeps its bytes. A damaged value then cannot stop the upgrade, and with it
/// every start, before the repair is within reach.
Status CopyField(const table::WorkArea& source, int from, table::WorkArea& target, int to) {
    const table::Field &was = source.Fields()[from - 1], &is = target.Fields()[to - 1];
    const QByteArray bytes = source.GetBytes(from);
    if (bytes == target.GetBytes(to)) // blank, as many are, and it stays so
        return {};
    if (was.type == is.type && was.length == is.length && was.decimals == is.decimals &&
        is.type != table::FieldType::Memo)
        return target.PutBytes(to, bytes);
    const Result<Value> value = source.Get(from);
    VU_TRY(value);
    return target.Put(to, *value);
}

void CopyRecord(const FieldPlan& plan, QObject* owner) {
    VOAppend(kNewTable, owner, true, true);
    const table::WorkArea& source = *kOldTable;
    table::WorkArea& target = *kNewTable;
    for (const auto& [from, to] : plan.copies) {
        if (const Status copied = CopyField(source, from, target, to); !copied)
            RaiseError(copied.Error(), "FieldPut", &source);
    }
    for (const auto* fills : {&plan.forced, &plan.filled}) {
        for (const InitDBTable::Fill& fill : *fills)
            VOFieldPut(kNewTable, fill.field, fill.value());
    }
    if (kOldTable->IsDeleted())
        VODelete(kNewTable, owner, true);
}

} // namespace

bool IsProcessByOther(const QString& dir, const InitDBTable& table) {
    const QString work_copy = dir + OwnWorkCopy(table);
    return VOFile(work_copy) && !sys::Disk().Open(work_copy, {.share = sys::Share::Exclusive});
}

bool UndoCutUpgrade(QObject* owner, const QString& dir, const InitDBTable& table) {
    const TableFiles files{dir + table.FileName()};
    if (VOFile(files.table) || !VOFile(files.oldTable) || IsProcessByOther(dir, table))
        return false;
    if (!VOFile(dir + OwnWorkCopy(table)) && !VOFile(dir + kCommonWorkCopy))
        return false;
    if (!RenameBack(owner, files)) {
        BoxError(owner, table.FileName() + "\r\nSystem couldn't restore old database file !");
        VOQuit();
    }
    return true;
}

bool StructureCheck::DBChange(InitDBTable& table, const QString& dir) {
    const QString path = dir + table.FileName();
    const QString work_copy = dir + (style_.sharedWork ? OwnWorkCopy(table) : kCommonWorkCopy);

    VOCloseArea(kOldTable);
    // The copy keeps the record numbers, but a stopped change's before-image has the old record's shape.
    if (data_file_ && IsSalesTable(path) && !PutBackBeforeRewrite(BoxOwner()))
        DBChangeError(table, "New Database Structure found, but a stopped change of a transaction remains !");
    if (style_.sharedWork) // refused while another computer has the table open: better now than at the end
        EraseIndex(table, dir);
    Require(VOCreate(BoxOwner(), work_copy, table.TableStruct()), table, "couldn't create new database file");
    Require(VOCopyMarkHeader(BoxOwner(), path, work_copy), table, "failed validating database file");
    if (!OpenOldTable(table, dir))
        return false;
    Require(VOOpen(work_copy, kNewTable, {}, dir, false), table, "couldn't open new database file");
    OpenExtraTables(table, dir);

    View().ShowChange(style_.upgradeHeading + table.FileName());
    CopyRecords(table);
    table.ValidateTable(View());

    Require(VOCommitDB(kNewTable), table, "couldn't save new database file");
    Require(VOCloseArea(kNewTable), table, "couldn't save new database file");
    VOCloseArea(kOldTable);
    for (const InitDBTable::ExtraTable& extra : table.ExtraOpenDB())
        VOCloseArea(extra.alias);
    EraseIndex(table, dir);
    Swap(table, path, work_copy);
    return true;
}

void StructureCheck::Require(bool done, const InitDBTable& table, const QString& failure) {
    if (!done)
        DBChangeError(table, "New Database Structure found, but system " + failure + " !");
}

void StructureCheck::EraseIndex(const InitDBTable& table, const QString& dir) {
    Require(VOFErase(BoxOwner(), dir + VOChangeExtFile(table.FileName(), "CDX")), table,
            "couldn't delete old database index file");
}

void StructureCheck::OpenExtraTables(const InitDBTable& table, const QString& dir) {
    for (const auto& [file, alias] : table.ExtraOpenDB()) {
        const QString to_open = style_.sharedWork ? VOChangeExtFile(file, "TMP") : file;
        if (to_open != file) {
            Require(VOFCopy(BoxOwner(), dir + file, dir + to_open, true), table,
                    "couldn't copy extra database file");
        }
        Require(VOOpen(to_open, alias, {}, dir), table, "couldn't open extra database file");
    }
}

void StructureCheck::CopyRecords(const InitDBTable& table) {
    const FieldPlan plan = PlanFields(table);
    if (!plan.missingSource.isEmpty())
        DBChangeError(table, "FieldsChangeName: Missing FIELD SOURCE: " + plan.missingSource);

    const DeletedShown deleted_too;
    VOSetOrder(kOldTable, 0);
    const table::RecNo count = RecordCount(kOldTable);
    FrameTimer frame;
    const bool read_all = ForEachRecord(kOldTable, [&] {
        const table::RecNo record = kOldTable->Record();
        if (frame.Due() || record == count) {
            View().ShowRecord(table.FileName() + QString(", proses recno : %1 / %2").arg(record).arg(count));
            View().ShowPercent(int(qint64{record} * 100 / std::max(count, record)));
            PumpEvents();
        }
        CopyRecord(plan, BoxOwner());
    });
    // A disk that refused an append, and then its undoing, has left a blank record.
    Require(read_all && RecordCount(kNewTable) == count, table, "couldn't copy old database file");
}

void StructureCheck::Swap(const InitDBTable& table, const QString& path, const QString& work_copy) {
    const TableFiles files{path};
    // A memo file left by an earlier upgrade would be taken for this table's when the renames are undone.
    Require(VOFErase(BoxOwner(), files.oldMemo) && VOFRename(BoxOwner(), files.table, files.oldTable), table,
            "couldn't rename old database file name");

    const auto rename = [&](const QString& from, const QString& to, const QString& failure) {
        const auto renamed = [&] { return VOFRename(BoxOwner(), from, to); };
        if (to == files.table ? ReplaceBooksFile(BoxOwner(), to, renamed) : renamed())
            return;
        RenameBack(BoxOwner(), files); // or else the next check does
        Require(false, table, failure);
    };
    if (VOFile(files.memo))
        rename(files.memo, files.oldMemo, "couldn't rename old database file name (MEMO FILE)");
    if (const QString memo = TableFiles{work_copy}.memo; VOFile(memo))
        rename(memo, files.memo, "couldn't rename new database file name (MEMO FILE)");
    rename(work_copy, files.table, "couldn't rename new database file name");
}
