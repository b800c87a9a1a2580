#include "maintenance/win_pack_databases.h"

#include "foundation/directories.h"
#include "foundation/folders.h"
#include "foundation/user_interface.h"
#include "maintenance/pack.h"
#include "platform/system/files.h"
#include "ui/framework/images.h"

namespace {

constexpr int kClosingPauseMs = 10;
const QString kNoLabel = " ";

} // namespace

WinPackDatabases::WinPackDatabases(QWidget* owner)
    : DialogWindow(owner, {"WinPackDatabases", 297, 268, "Packing Databases", gui::kDialog | gui::kNoWait}) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    DisableSysMenu(gui::kSysClose);
    oDCProgressBar.setTextVisible(false);
    oDCListView1.Add3Images();
    oDCListView1.FullRowSelect(true);
    oDCListView1.NewLVColumn("NAMAFILE", "File Name", 14);
    oDCListView1.NewLVColumn("PACKED", "Packed", 8);
    oDCListView1.NewLVColumn("PATHFILE", "Path", 25);
    for (const QString& found : VODirList(sys::JoinPath(Ret_Dir_DB(), "M_*.QZ2"))) {
        const QString name = found.toUpper();
        oDCListView1.AddItem(
            {{"NAMAFILE", name}, {"PACKED", kNoLabel}, {"PATHFILE", sys::JoinPath(Ret_Dir_DB(), name)}});
    }
}

void WinPackDatabases::ButtonOk() {
    const WaitPointer waiting;
    oCCButtonOk.Disable();
    ButtonOkEx();
    oCCButtonOk.Enable();
}

void WinPackDatabases::ButtonOkEx() {
    oDCListView1.SortHeader(false); // the rows must keep their places meanwhile
    for (int index = 1; index <= oDCListView1.ItemCount(); ++index) {
        PumpEvents();
        ListViewItem row = *oDCListView1.GetItemAttributes(index);
        oDCNamaFile.Caption(sys::Shown(row.GetText("PATHFILE")));
        row.SetValueText(Process(sys::BaseNameOf(row.GetText("NAMAFILE"))), "PACKED");
        oDCListView1.SetItemAttributes(row);
        oDCListView1.EnsureVisible(index);
    }
    Delay(kClosingPauseMs);
    EndDialog(1);
}

QString WinPackDatabases::Process(const QString& alias) {
    const Area area = alias;
    if (aAlias_NoPack.contains(alias) || !area.IsOpen())
        return "[Skip]";
    if (aAlias_DelAll.contains(alias))
        return VOZapDB(area, this) ? "Zapped" : kNoLabel;
    return VOPackDB(area, this) ? "Packed" : kNoLabel;
}
