#include "maintenance/win_data_folder.h"

#include "data/records.h"
#include "foundation/boxes.h"
#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/quit.h"
#include "maintenance/data_folder.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "ui/controls/group_box.h"

namespace {

/// Why a drive of that kind cannot be mapped; empty when its letter is free.
QString WhyTaken(const QString& drive, sys::Volume::Kind kind) {
    const auto taken_by = [](const QString& what) {
        return " sudah ada [" + what + "], mohon ganti ke drive letter yang lain";
    };
    switch (kind) {
        case sys::Volume::Unknown:
        case sys::Volume::NoRoot: return {};
        case sys::Volume::Removable: return taken_by("Removable Disk");
        case sys::Volume::Fixed: return taken_by("Fixed Disk");
        case sys::Volume::Remote:
            return taken_by("Sudah Ada Yang Mapping") + " atau disconnect dulu Mapping yang lama (" + drive;
        case sys::Volume::Optical: return taken_by("CDROM");
        case sys::Volume::Memory: return taken_by("RAM Disk");
    }
    return " gagal tanpa sebab, mohon coba lagi";
}

} // namespace

WinDataFolder::WinDataFolder(QWidget* owner, QString data_name)
    : DialogWindow(owner, {"WinDataFolder", 320, 132, "Data Folder"}), DataFolder(std::move(data_name)) {
    Add<GroupBox>({"Frame", {2, 0, 316, 110}}).lower();
    Add<FixedText>({"DataFolderText", {8, 26, 58, 13}, "Data Folder :", kLabel});
    Add<FixedText>({"DriveMappingText", {8, 42, 58, 13}, "Drive Mapping :", kLabel});
    Add<FixedText>({"PasswordNote",
                    {184, 90, 128, 13},
                    "Not stored: the system asks for it.",
                    {.alignment = Qt::AlignLeft | Qt::AlignVCenter}});
    oCCButtonSet.NamedBitmaps("BmpSave");
    oDCPassword.Password(true);
    for (char letter = 'H'; letter <= 'Z'; ++letter) {
        const QString drive = QString(QLatin1Char(letter)) + u':';
        oDCDriveMapping.AddItem(drive, 0, drive);
    }
}

void WinDataFolder::PostInit() {
    oDCDataFolder.TextLimit(VOFieldLen(kFolderTable, "CUR_DIR"));
    oDCUserName.TextLimit(VOFieldLen(kFolderTable, "USER_NAME"));
    oDCPassword.TextLimit(VOFieldLen(kFolderTable, "PASSWORD"));
    const QString folder = kFolderTable.Text("CUR_DIR"), drive = kFolderTable.Text("MAP_DRV");
    oDCDataFolder.Value(folder);
    oDCDriveMapping.Value(oDCDriveMapping.IsValueExist(drive) ? drive : kDefaultDrive);
    oDCUserName.Value(kFolderTable.Text("USER_NAME"));
    oDCPassword.Value("");
    oDCCurrentFolder.Value(folder.isEmpty() || Upper(VORetFullPath(folder)) == Upper(HomeFolder()));
    oDCUseCurrentlyUser.Value(kFolderTable.Text("USER_NAME").isEmpty());
    DialogWindow::PostInit();
    CheckCheckBoxState();
    if (oDCDataFolder.IsEnable())
        oDCDataFolder.SetFocus();
}

QString WinDataFolder::Folder() const {
    return oDCCurrentFolder.Checked() ? HomeFolder() : AllTrim(oDCDataFolder.CurrentText());
}

void WinDataFolder::Event_EditChange(Control& edit) {
    if (PostInited && &edit == &oDCDataFolder)
        CheckState();
}

void WinDataFolder::CheckCheckBoxState() {
    if (oDCCurrentFolder.Checked())
        oDCDataFolder.Value(HomeFolder());
    CheckState();
}

void WinDataFolder::CheckState() {
    oDCUseCurrentlyUser.Enable(IsNetworkFolder(Folder()));
    oDCDataFolder.Enable(!oDCCurrentFolder.Checked());
    oDCDriveMapping.Enable(IsNetworkFolder(Folder()));
    for (Control* control :
         std::initializer_list<Control*>{&oDCUserNameText, &oDCPasswordText, &oDCUserName, &oDCPassword})
        control->Enable(!oDCUseCurrentlyUser.Checked());
    oCCButtonSet.Enable(!Folder().isEmpty());
}

void WinDataFolder::ButtonBrowse() {
    const QString folder =
        PickDataFolder(this, kFolderTable, Folder().isEmpty() ? Dir_Current_Get() : Folder());
    if (folder.isEmpty())
        return;
    oDCCurrentFolder.Value(false);
    oDCDataFolder.Value(folder);
    CheckState();
    oDCDataFolder.SetFocus();
}

bool WinDataFolder::CheckDriveIsFree() {
    const QString drive = oDCDriveMapping.TextValue() + u'\\';
    const QString reason = WhyTaken(drive, sys::VolumeOf(drive).kind);
    if (!reason.isEmpty()) {
        BoxError(this, "Drive Mapping " + drive + reason + " !");
        oDCDriveMapping.SetFocus();
    }
    return reason.isEmpty();
}

void WinDataFolder::ButtonSet() {
    const QString folder = Folder();
    if (!DirExist(VORetFullPath(folder) + DataFolder)) {
        BoxError(this, "Missing Data Folder ! ( " + sys::Shown(folder) + " )");
        oDCDataFolder.SetFocus();
        return;
    }
    if (!CheckFolderFits(this, kFolderTable, folder) || (IsNetworkFolder(folder) && !CheckDriveIsFree()))
        return;

    if (RecordCount(kFolderTable) == 0)
        VOAppend(kFolderTable, this, false, true);
    VOFieldsPut(kFolderTable, {{"CUR_DIR", folder},
                               {"MAP_DRV", oDCDriveMapping.TextValue()},
                               {"USER_NAME", VOGetValueE(oDCUserName, "")},
                               {"PASSWORD", ""}});
    if (!VOCommitDB(kFolderTable))
        return; // the window stays up with what was typed
    if (EffectAfterRestart)
        BoxInfo(this, "Data Folder",
                Tr("Perubahan ini berlaku setelah anda restart aplikasi ini !",
                   "Any changes you made, only valid after you restart this application !"));
    EndDialog(1);
    if (EffectAfterRestart)
        VOQuit();
}
