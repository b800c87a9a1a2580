// The passes of a structure check. The upgrade of one table is in table_upgrade.cpp.

#include "data/structure_check.h"

#include "data/books_hold.h"
#include "data/exclusive_mode.h"
#include "data/open.h"
#include "data/table_structure.h"
#include "foundation/call_stack.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"

namespace {

const Bilingual kStep = {"Inisialisasi Database", "Initialize Database"};

/// Nothing sound goes on past a file that cannot be changed, and the next check finishes what this one began.
void EraseOrQuit(QObject* owner, const QString& file) {
    if (!EraseOrAsk(owner, kStep.Text(), file, kEndsTriedAgain.Text()))
        VOQuit();
}

void RenameOrQuit(QObject* owner, const QString& source, const QString& target) {
    if (!RenameOrAsk(owner, kStep.Text(), source, target, kEndsTriedAgain.Text()))
        VOQuit();
}

QString MemoOf(const QString& file) {
    return VOChangeExtFile(file, "FPT");
}

QString IndexOf(const QString& file) {
    return VOChangeExtFile(file, "CDX");
}

/// The length of a memo field is the engine's to choose.
bool IsSameField(const table::Field& stored, const table::Field& defined) {
    return stored.name.trimmed().toUpper() == defined.name.trimmed().toUpper() &&
           stored.type == defined.type && stored.decimals == defined.decimals &&
           (stored.length == defined.length || stored.type == table::FieldType::Memo);
}

/// An empty new name takes the file off the list of data files.
void Relist(const QString& name, const QString& new_name) {
    QStringList files = ListDBFilesGet();
    const auto listed =
        std::ranges::find_if(files, [&](const QString& file) { return file.toUpper() == name.toUpper(); });
    if (listed == files.end())
        return;
    if (new_name.isEmpty())
        files.erase(listed);
    else
        *listed = new_name.toUpper();
    ListDBFilesSet(files);
}

} // namespace

void ListDataFile(const QString& dir, const QString& name) {
    QStringList files = ListDBFilesGet();
    for (const QString& file : {name, MemoOf(name)}) {
        if (VOFile(dir + file) && !files.contains(file, Qt::CaseInsensitive))
            files << file;
    }
    ListDBFilesSet(files);
}

bool StructureCheck::AddInitDBTable(std::shared_ptr<InitDBTable> table) {
    if (!table)
        return false;
    tables_.push_back(std::move(table));
    return true;
}

bool StructureCheck::AddDeleteTable(const QString& name) {
    deletions_ << name;
    return true;
}

bool StructureCheck::AddRenameTable(const QString& old_name, const QString& new_name, bool keep) {
    renames_.push_back({old_name, new_name, keep});
    return true;
}

bool StructureCheck::AddCopyTable(const QString& source, const QString& target) {
    copies_.push_back({source, target});
    return true;
}

bool StructureCheck::AddDuplicateTable(const QString& source, const QString& target) {
    duplicates_.push_back({source, target});
    return true;
}

bool StructureCheck::CheckExclusive() {
    return CheckExclusiveMode(true);
}

bool StructureCheck::CheckShared() {
    return CheckExclusiveMode(false);
}

void StructureCheck::ShowTable(const QString& text) {
    MainInfoShow(text);
}

bool StructureCheck::OpenOldTable(const InitDBTable& table, const QString& dir) {
    return VOOpen(table.FileName(), kOldTable, {}, dir);
}

void StructureCheck::DBChangeError(const InitDBTable& table, const QString& text) {
    BoxError(BoxOwner(), table.FileName() + "\r\n" + text + (style_.showsCallStack ? CallStack() : ""));
    VOQuit();
}

bool StructureCheck::CheckDBEx(const QString& dir, bool dry_run) {
    if (dry_run) {
        return CheckDBEx1(dir, true) || CheckDBEx2(dir, true) || CheckDBEx3(dir, true) ||
               CheckDBExtraCheck(dir);
    }
    CheckDBPre(dir);
    CheckDBEx2(dir, false);
    const bool changed = CheckDBEx3(dir, false);
    CheckDBEx1(dir, false); // last, because an upgrade may read a table that is to go
    CheckDBExtra(dir);
    return changed;
}

bool StructureCheck::CheckDBEx1(const QString& dir, bool dry_run) {
    for (const QString& name : std::as_const(deletions_)) {
        PumpEvents();
        View().ShowRecord("Check [Deleted File] : " + name);
        if (!VOFile(dir + name))
            continue;
        if (dry_run)
            return true;
        View().ShowChange("Deleting File : " + name);
        for (const QString& file : {IndexOf(name), name, MemoOf(name)})
            EraseOrQuit(BoxOwner(), dir + file);
    }
    return false;
}

bool StructureCheck::CheckDBEx2(const QString& dir, bool dry_run) {
    for (const auto& [source, target, keep] : renames_) {
        PumpEvents();
        View().ShowRecord("Check [Renamed File] : " + source);
        if (!VOFile(dir + source))
            continue;
        if (dry_run)
            return true;
        View().ShowChange("Rename File : " + source + " to " + target);
        EraseOrQuit(BoxOwner(), dir + IndexOf(source));
        // The table goes last: as long as it has its old name, the next check finishes the rename.
        if (style_.renamesMemo && MemoOf(source) != source && VOFile(dir + MemoOf(source)))
            RenameOrQuit(BoxOwner(), dir + MemoOf(source), dir + MemoOf(target));
        ReplaceBooksFile(BoxOwner(), dir + target, [&] {
            RenameOrQuit(BoxOwner(), dir + source, dir + target);
            return true;
        });
    }
    if (!dry_run) {
        CopyFiles(copies_, dir, true);
        CopyFiles(duplicates_, dir, false);
    }
    return false;
}

void StructureCheck::CopyFiles(const std::vector<Move>& copies, const QString& dir, bool replace) {
    for (const Move& copy : copies) {
        PumpEvents();
        if (!VOFile(dir + copy.source) || (!replace && VOFile(dir + copy.target)))
            continue;
        View().ShowChange("Copy File : " + copy.source + " to " + copy.target);
        // The copy is renamed over the target once it is complete.
        ReplaceBooksFile(BoxOwner(), dir + copy.target,
                         [&] { return VOFCopy(BoxOwner(), dir + copy.source, dir + copy.target, true); });
    }
}

bool StructureCheck::CheckDBEx3(const QString& dir, bool dry_run) {
    bool found = false;
    for (const auto& table : tables_) {
        PumpEvents();
        ShowTable("CheckDB: " + table->TableAlias());
        if (dry_run && found)
            break;
        if (check_alias_ && IsOpened(table->TableAlias()))
            DBChangeError(*table, style_.aliasInUse.Text().arg(table->TableAlias()));
        found |= CheckTable(*table, dir, dry_run);
    }
    return found;
}

/// Whether the table was missing or different.
bool StructureCheck::CheckTable(InitDBTable& table, const QString& dir, bool dry_run) {
    // Also in a dry run, which would otherwise take the table for lost.
    if (UndoCutUpgrade(BoxOwner(), dir, table) && data_file_)
        ListDataFile(dir, table.FileName());

    const bool left_to_other = style_.sharedWork && IsProcessByOther(dir, table);
    if (!VOFile(dir + table.FileName())) {
        if (!table.CreateIfNotExist())
            DBChangeError(table, "Missing Database-Table File !");
        if (!dry_run && !left_to_other)
            CreateTable(table, dir);
        return true;
    }
    if (left_to_other || !OpenOldTable(table, dir))
        return false;
    const bool differs = !std::ranges::equal(kOldTable->Fields(), table.TableStruct(), IsSameField);
    VOCloseArea(kOldTable);
    if (differs && !dry_run)
        DBChange(table, dir);
    return differs;
}

void StructureCheck::CreateTable(InitDBTable& table, const QString& dir) {
    if (!VOCreate(BoxOwner(), dir + table.FileName(), table.TableStruct()))
        DBChangeError(table, "New Database found, but system couldn't create new database file !");
    View().ShowChange("New Table : " + table.FileName());
    if (data_file_)
        ListDataFile(dir, table.FileName());
    table.NewTableRecords(dir, BoxOwner());
}

void StructureCheck::DBCheck1() {
    View().ShowInfo("Check [Deleted Table]...");
    for (const QString& name : std::as_const(deletions_)) {
        PumpEvents();
        if (data_file_)
            Relist(name, {});
    }
}

void StructureCheck::DBCheck2() {
    View().ShowInfo("Check [Renamed Table]...");
    for (const auto& [source, target, keep] : renames_) {
        PumpEvents();
        if (data_file_)
            Relist(source, keep ? target : QString());
        if (data_file_ && style_.renamesMemo)
            Relist(MemoOf(source), keep ? MemoOf(target) : QString());
    }
}
