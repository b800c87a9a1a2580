#pragma once

#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"

inline const QString kDefaultDrive = "O:";

/// Edits the record of kFolderTable, which its opener holds open: where the data folder is, here or on a
/// share. The result is 1 when it has been saved. The share's password is never stored.
class WinDataFolder : public DialogWindow {
    static inline const gui::Look kLabel{.alignment = Qt::AlignRight | Qt::AlignVCenter};

public:
    /// A folder is taken only when it holds one called `data_name`.
    WinDataFolder(QWidget* owner, QString data_name);

    void ButtonBrowse();
    void ButtonSet();
    void CheckCheckBoxState();
    /// Enables what the folder in the field calls for.
    void CheckState();

    void Event_CheckBox(Control&) override { CheckCheckBoxState(); }
    void Event_EditChange(Control&) override;

    /// The name of the folder within.
    QString DataFolder;
    /// Saving then tells the user to restart, and ends the program.
    bool EffectAfterRestart = true;

    FixedText& oDCUserNameText = Add<FixedText>({"UserNameText", {8, 74, 58, 13}, "User Name :", kLabel});
    FixedText& oDCPasswordText = Add<FixedText>({"PasswordText", {8, 90, 58, 13}, "Password :", kLabel});
    CheckBox& oDCCurrentFolder =
        Add<CheckBox>({"CurrentFolder", {70, 10, 160, 13}, "Local Drive (Current Folder)"});
    SingleLineEdit& oDCDataFolder = Add<SingleLineEdit>({"DataFolder", {70, 26, 220, 13}});
    PushButton& oCCButtonBrowse =
        Add<PushButton>({"ButtonBrowse", {292, 26, 20, 13}, "<>"}, &WinDataFolder::ButtonBrowse);
    ComboBox& oDCDriveMapping = Add<ComboBox>({"DriveMapping", {70, 42, 40, 13}});
    CheckBox& oDCUseCurrentlyUser =
        Add<CheckBox>({"UseCurrentlyUser", {70, 58, 160, 13}, "Use Currently UserName-Password"});
    SingleLineEdit& oDCUserName = Add<SingleLineEdit>({"UserName", {70, 74, 110, 13}});
    SingleLineEdit& oDCPassword = Add<SingleLineEdit>({"Password", {70, 90, 110, 13}});
    PushButtonBitmap& oCCButtonSet = Add<PushButtonBitmap>(
        {"ButtonSet", {2, 113, 158, 17}, "&Set Data Folder"}, &WinDataFolder::ButtonSet);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {160, 113, 158, 17}}, &WinDataFolder::ButtonTutup);

protected:
    void PostInit() override;

private:
    QString Folder() const;
    bool CheckDriveIsFree();
};
