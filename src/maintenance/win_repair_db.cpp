#include "maintenance/win_repair_db.h"

#include "data/index_definitions.h"
#include "data/shared_tables.h"
#include "foundation/arrays.h"
#include "foundation/file_operations.h"
#include "foundation/user_interface.h"
#include "maintenance/indexes.h"
#include "platform/system/files.h"
#include "ui/framework/images.h"
#include "ui/framework/win_process.h"

namespace {

const QColor kErrorBackground(255, 0, 128);

struct Column {
    const char* name;
    const char* caption;
    int width;
    int alignment = kColumnLeft;
};

void SetUpList(ListView& list, std::initializer_list<Column> columns) {
    list.Add3Images();
    list.FullRowSelect(true);
    list.SortHeader(false);
    for (const Column& column : columns)
        list.NewLVColumn(column.name, column.caption, column.width, column.alignment);
}

/// `source` is the first two letters of the three columns' names.
void ShowDimensions(ListViewItem& row, const QString& source, const table::Dimensions& size) {
    row.SetValueText(size.records, source + "LASTREC");
    row.SetValueText(size.headerLength, source + "HEADERLEN");
    row.SetValueText(size.recordLength, source + "RECORDLEN");
}

bool IsIndexMissing(const QString& alias) {
    return DataIndexFile(alias).IsMustCreate();
}

} // namespace

void RepairDatabase(QWidget* owner) {
    const QString folder = VORetFileDir(kSecuri->Path());
    CloseAllDB();
    WinRepairDB window(owner, folder);
    window.Show();
    // A swap that failed may have erased an index file too.
    if (window.IsRepaired() || std::ranges::any_of(Indexes_Files(), IsIndexMissing))
        Indexes_Create(owner, false, true, true);
}

WinRepairDB::WinRepairDB(QWidget* owner, const QString& folder)
    : DialogWindow(owner, {"WinRepairDB", 436, 278, {"Perbaiki Database", "Repair Databases"}}),
      folder_(VORetFullPath(folder)) {
    oDCFolder.Value(sys::Shown(folder));
    oDCFolder.ReadOnly(true);
    SetUpList(oDCLVDatabases, {{"NAMAFILE", "File Name", 15},
                               {"DBSTATUS", "Status", 15},
                               {"DBSIGN", "Sign", 13},
                               {"DBLASTUPDATE", "LastUpd", 8},
                               {"DBLASTREC", "LastRec", 6, kColumnRight},
                               {"DBHEADERLEN", "Header", 6, kColumnRight},
                               {"DBRECORDLEN", "Record", 6, kColumnRight},
                               {"DBLANGUAGE", "Language", 15},
                               {"VOLASTREC", "LastRec", 6, kColumnRight},
                               {"VOHEADERLEN", "Header", 6, kColumnRight},
                               {"VORECORDLEN", "Record", 6, kColumnRight}});
    oDCLVDatabases.CheckBoxes(true);
    SetUpList(oDCLVFields, {{"FIELDNAME", "Field", 12},
                            {"FIELDTYPE", "Type", 4, kColumnCenter},
                            {"FIELDLEN", "Len", 4, kColumnRight},
                            {"FIELDDEC", "Dec", 4, kColumnRight}});
    SetUpList(oDCLVErrors, {{"ERROR", "Error", 50}});
    oDCLVFields.DisableIfNoLVI(true);
    oDCLVErrors.DisableIfNoLVI(true);
}

void WinRepairDB::PostInit() {
    DialogWindow::PostInit();
    oDCFolder.SetFocus();
    BtnShowFiles();
}

void WinRepairDB::BtnShowFiles() {
    oDCLVDatabases.DeleteAll();
    QStringList names;
    if (!folder_.isEmpty())
        AddDirectory(names, folder_ + "*.QZ2");
    for (QString& name : names)
        name = name.toUpper();
    names.sort();
    for (const QString& name : names) {
        ListViewItem row{{"NAMAFILE", name}, {"DBSTATUS", " "}};
        row.ImageIndex = kImageBookOpen;
        row.StateImageIndex = kChecked;
        oDCLVDatabases.AddItem(row);
    }
    oCCButtonRepair.Enable(!names.isEmpty());
}

void WinRepairDB::ButtonRepair() {
    const WaitPointer waiting;
    ButtonRepairEx();
    oDCLVDatabases.SetFocus();
}

void WinRepairDB::ButtonRepairEx() {
    WinProcess process(this);
    process.ShowButtonBatal(true);
    process.Show();
    aFieldList.clear();
    aErrorList.clear();
    const std::vector<Value> ticked =
        oDCLVDatabases.ReturnAllSelected({.column = kListViewItemIndex, .selected_if_none = false}).value();
    for (int step = 0; const Value& index : ticked) {
        PumpEvents();
        if (process.lProsesBatal)
            break;
        ListViewItem row = *oDCLVDatabases.GetItemAttributes(index.AsNumber().ToInt());
        process.ShowStep(++step, std::ssize(ticked));
        RepairTable(row, process);
        oDCLVDatabases.EnsureVisible(row.ItemIndex);
    }
    process.EndDialog();
    ShowFields();
}

void WinRepairDB::RepairTable(ListViewItem& row, WinProcess& process) {
    const QString name = row.GetValue("NAMAFILE").AsText(), path = folder_ + name;
    process.ShowInfo("Check DB : " + name);
    const auto progress = [&](qint64 record, qint64 count) {
        PumpEvents();
        process.ShowRecord(QString("Check Record : %1 / %2").arg(record).arg(count));
        return !process.lProsesBatal;
    };
    TableFindings findings = ExamineTable(&process, path, DBHeaderInfoPre(row, path), progress);
    if (findings.header)
        DBHeaderInfo(row, *findings.header);
    LVStatusSet(row, findings.status, findings.isError);
    aFieldList[row.ItemIndex] = std::move(findings.fields);
    if (findings.needsSwap && SwapInCleanCopy(&process, path, findings.badRecords))
        lRepaired = true;
    aErrorList[row.ItemIndex] = std::move(findings.badRecords);
}

table::Dimensions WinRepairDB::DBHeaderInfoPre(ListViewItem& row, const QString& path) {
    const table::Dimensions size = DriverDimensions(path);
    ShowDimensions(row, "VO", size);
    return size;
}

void WinRepairDB::DBHeaderInfo(ListViewItem& row, const RawHeader& header) {
    if (!header.sign.isEmpty())
        row.SetValueText(header.sign, "DBSIGN");
    row.SetValueText(header.lastUpdate, "DBLASTUPDATE");
    row.SetValueText(header.language, "DBLANGUAGE");
    ShowDimensions(row, "DB", header.size);
}

void WinRepairDB::LVStatusSet(ListViewItem& row, const QString& status, bool is_error) {
    row.SetValueText(status, "DBSTATUS");
    row.ImageIndex = is_error ? kImageCancel : kImageBook;
    oDCLVDatabases.SetItemAttributes(row, {.background = is_error ? kErrorBackground : QColor()});
}

void WinRepairDB::LVItemCheck(ListView& list, int /*row*/) {
    if (Shown() && &list == &oDCLVDatabases)
        ShowFields();
}

void WinRepairDB::ShowFields() {
    oDCLVFields.DeleteAll();
    oDCLVErrors.DeleteAll();
    const std::optional<ListViewItem> row = oDCLVDatabases.GetSelectedItem();
    if (!row)
        return;
    for (const RawField& field : aFieldList[row->ItemIndex]) {
        oDCLVFields.AddItem({{"FIELDNAME", field.name},
                             {"FIELDTYPE", QString(QChar::fromLatin1(field.type))},
                             {"FIELDLEN", field.length},
                             {"FIELDDEC", field.decimals}});
    }
    for (const BadRecord& bad : aErrorList[row->ItemIndex])
        oDCLVErrors.AddItem({{"ERROR", bad.message}});
}
