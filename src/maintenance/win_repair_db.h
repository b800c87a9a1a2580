#pragma once

#include <map>

#include "maintenance/table_repair.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

class WinProcess;

/// Closes every table, shows WinRepairDB and builds the index files that it erased. The tables stay closed.
void RepairDatabase(QWidget* owner);

/// Examines the ticked tables of a folder, which must be closed, and drops their bad records.
class WinRepairDB : public DialogWindow, public ListOwner {
public:
    WinRepairDB(QWidget* owner, const QString& folder);

    /// Whether any table has been replaced by its clean copy.
    bool IsRepaired() const { return lRepaired; }

    void BtnShowFiles();
    void ButtonRepair();
    void ButtonRepairEx();
    /// The fields and the bad records that the last run found in the selected table.
    void ShowFields();
    void LVItemCheck(ListView& list, int row) override;

    GroupBox& oDCFrame = Add<GroupBox>({"Frame", {2, 22, 432, 29}});
    FixedText& oDCInfo =
        Add<FixedText>({"Info",
                        {2, 2, 432, 20},
                        {"M E M P E R B A I K I   D A T A B A S E", "R E P A I R   D A T A B A S E S"},
                        {{"Courier New", 8}, Qt::blue, Qt::white, Qt::AlignCenter}});
    FixedText& oDCFolderText = Add<FixedText>({"FolderText", {13, 32, 27, 12}, "Folder :"});
    SingleLineEdit& oDCFolder = Add<SingleLineEdit>({"Folder", {40, 32, 381, 12}});
    ListView& oDCLVDatabases = Add<ListView>({"LVDatabases", {2, 51, 211, 205}});
    ListView& oDCLVFields = Add<ListView>({"LVFields", {213, 51, 221, 84}});
    ListView& oDCLVErrors = Add<ListView>({"LVErrors", {213, 135, 221, 121}});
    PBRepair1& oCCButtonRepair =
        Add<PBRepair1>({"ButtonRepair", {2, 258, 216, 17}}, &WinRepairDB::ButtonRepair);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {218, 258, 216, 17}}, &WinRepairDB::ButtonTutup);

protected:
    void PostInit() override;

private:
    void RepairTable(ListViewItem& row, WinProcess& process);
    static table::Dimensions DBHeaderInfoPre(ListViewItem& row, const QString& path);
    static void DBHeaderInfo(ListViewItem& row, const RawHeader& header);
    void LVStatusSet(ListViewItem& row, const QString& status, bool is_error);

    const QString folder_;
    /// By row.
    std::map<int, std::vector<RawField>> aFieldList;
    std::map<int, std::vector<BadRecord>> aErrorList;
    bool lRepaired = false;
};
