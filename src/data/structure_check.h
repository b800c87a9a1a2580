#pragma once

#include <memory>

#include "data/area.h"
#include "data/progress_view.h"
#include "data/table_definition.h"
#include "foundation/folders.h"
#include "foundation/language.h"

/// Where a structure check tells what it does.
class ChangeView : public ProgressView {
public:
    /// Adds a line to the lasting list of changes.
    virtual void ShowChange(const QString& /*text*/) {}
};

/// The old table and its replacement, while a table is upgraded.
inline const Area kOldTable = "VQUPDATE";
inline const Area kNewTable = "MTEMP";

/// What InitDatabase and WinDBInit share: finding and making the changes that bring the tables of a folder
/// to their definitions. Every failure ends the program, and wherever that happens no record is lost. Where
/// another program holds a file that is to be renamed or deleted, a question says so first.
///
/// A `dir` ends with a separator. A dry run only looks, and is true as soon as it has found work.
class StructureCheck {
public:
    virtual ~StructureCheck() = default;

    /// False for null.
    bool AddInitDBTable(std::shared_ptr<InitDBTable> table);
    /// With its index and memo files.
    bool AddDeleteTable(const QString& name);
    /// Without `keep`, the table leaves the program's list of data files.
    bool AddRenameTable(const QString& old_name, const QString& new_name, bool keep);
    /// A copy replaces its target, a duplicate is made only where there is none. Neither counts as work.
    bool AddCopyTable(const QString& source, const QString& target);
    bool AddDuplicateTable(const QString& source, const QString& target);

    /// Whether the folder is the data folder, which others may be using and whose files are listed.
    bool DataFile(bool data_file) { return data_file_ = data_file; }
    /// Whether a table whose alias is open is a failure.
    bool CheckAlias(bool check) { return check_alias_ = check; }
    QString DirDB(const QString& folder) { return dir_db_ = folder; }
    QString DirBackup(const QString& folder) { return dir_backup_ = folder; }
    QString DirTemp(const QString& folder) { return dir_temp_ = folder; }
    std::vector<Value> SaveValue(std::vector<Value> values) { return save_value_ = std::move(values); }
    std::vector<Value> SaveValueEx(std::vector<Value> values) { return save_value_ex_ = std::move(values); }

    /// One pass over the folder. A real one is true when a table was created or upgraded.
    bool CheckDBEx(const QString& dir, bool dry_run);
    /// Its parts: the deletions; the renames and copies; the tables.
    bool CheckDBEx1(const QString& dir, bool dry_run);
    bool CheckDBEx2(const QString& dir, bool dry_run);
    bool CheckDBEx3(const QString& dir, bool dry_run);
    /// Makes the list of data files follow the deletions, and the renames.
    void DBCheck1();
    void DBCheck2();

    /// Copies the table into its new structure. The old files stay as ".OLD" and ".OLF"; the index goes. A
    /// sales table of the data folder has every stopped change of a sale put back first.
    bool DBChange(InitDBTable& table, const QString& dir);
    [[noreturn]] void DBChangeError(const InitDBTable& table, const QString& text);

    static bool CheckExclusive();
    static bool CheckShared();

protected:
    /// Where the two checks differ.
    struct Style {
        /// Several computers share the work. Each table then has a work copy of its own, whose holder
        /// upgrades it, and reads copies of its extra tables.
        bool sharedWork;
        bool renamesMemo;
        bool showsCallStack;
        const char* upgradeHeading;
        Bilingual aliasInUse; ///< %1 is the alias
    };

    explicit StructureCheck(Style style) : style_(std::move(style)) {}

    virtual ChangeView& View() = 0;
    virtual QObject* BoxOwner() = 0;
    /// Names the table whose turn it is.
    virtual void ShowTable(const QString& text);
    /// Opens the table as kOldTable. False, after a box, leaves it as it is.
    virtual bool OpenOldTable(const InitDBTable& table, const QString& dir);

    /// For a check with work of its own: whether there is any, and before and after the other changes.
    virtual bool CheckDBExtraCheck(const QString& /*dir*/) { return false; }
    virtual void CheckDBPre(const QString& /*dir*/) {}
    virtual void CheckDBExtra(const QString& /*dir*/) {}

    std::vector<std::shared_ptr<InitDBTable>> tables_;
    QString dir_db_ = Ret_Dir_DB(), dir_backup_ = Ret_Dir_Back(), dir_temp_ = Ret_Dir_DBTemp();
    bool data_file_ = true;

private:
    struct Move {
        QString source, target;
        bool keep = true;
    };

    bool CheckTable(InitDBTable& table, const QString& dir, bool dry_run);
    void CreateTable(InitDBTable& table, const QString& dir);
    void CopyFiles(const std::vector<Move>& copies, const QString& dir, bool replace);

    void Require(bool done, const InitDBTable& table, const QString& failure);
    void EraseIndex(const InitDBTable& table, const QString& dir);
    void OpenExtraTables(const InitDBTable& table, const QString& dir);
    void CopyRecords(const InitDBTable& table);
    void Swap(const InitDBTable& table, const QString& path, const QString& work_copy);

    const Style style_;
    QStringList deletions_;
    std::vector<Move> renames_, copies_, duplicates_;
    std::vector<Value> save_value_, save_value_ex_;
    bool check_alias_ = false;
};

/// Whether another computer is upgrading the table, and so holds its work copy.
bool IsProcessByOther(const QString& dir, const InitDBTable& table);

/// When an upgrade was cut between its renames, gives the old files their names back, so that it can be
/// made again. Returns whether it did. A failure ends the program.
bool UndoCutUpgrade(QObject* owner, const QString& dir, const InitDBTable& table);

/// Adds a table of the data folder, and its memo file, to the files that the backups take.
void ListDataFile(const QString& dir, const QString& name);
