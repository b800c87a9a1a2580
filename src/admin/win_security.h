#pragma once

#include <QProgressBar>

#include "ui/browse/browser.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/framework/colors.h"
#include "ui/lists/list_view.h"

/// The list of users, with the commands that keep them. A user who is logged in elsewhere holds the lock of
/// his record, so he cannot be changed; the login lock of this computer outlasts every command.
class WinSecurity : public DWBrowser {
public:
    explicit WinSecurity(QWidget* owner);

    void ButtonTambah(const QString& list = {}) override;
    void ButtonKoreksi(const QString& list = {}) override;
    void ButtonHapus(const QString& list = {}) override;
    void ButtonDuplicate();
    void ButtonResetPassword();

    bool GetData(bool ensure_visible) override;
    void LVItemCheck(ListView& list, int row) override;
    bool CheckKeyEvent(const QKeyEvent& key) override;

    /// Called when the logged-in user has been saved, with his record current.
    std::function<void()> refreshUserLogin = [] {};
    bool lDisableResetPass = false;

    FixedText& oDCHeader = Add<FixedText>({"Header",
                                           {2, 2, 406, 20},
                                           "USER PROFILE",
                                           {{"Courier New", 8}, Color(1), Color(7), Qt::AlignCenter}});
    FixedText& oDCBlankButton =
        Add<FixedText>({"BlankButton",
                        {2, 24, 126, 25},
                        "USER PROFILE",
                        {gui::Bold("Microsoft Sans Serif", 8), Color(2), Color(0), Qt::AlignCenter}});
    ControlOf<QProgressBar>& oDCProgressBar = Add<ControlOf<QProgressBar>>({"ProgressBar", {2, 182, 406, 7}});
    PushButton& oCCButtonDuplicate =
        Add<::ButtonDuplicate>({"ButtonDuplicate", {130, 24, 51, 25}}, &WinSecurity::ButtonDuplicate);
    PushButton& oCCButtonResetPassword = Add<::ButtonResetPassword>(
        {"ButtonResetPassword", {181, 24, 75, 25}}, &WinSecurity::ButtonResetPassword);
    PushButton& oCCButtonTambah =
        Add<ButtonNew>({"ButtonTambah", {256, 24, 50, 25}}, [this] { ButtonTambah(); });
    PushButton& oCCButtonKoreksi =
        Add<ButtonEdit>({"ButtonKoreksi", {306, 24, 51, 25}}, [this] { ButtonKoreksi(); });
    PushButton& oCCButtonHapus =
        Add<ButtonDelete>({"ButtonHapus", {357, 24, 51, 25}}, [this] { ButtonHapus(); });
    PushButton& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {2, 192, 406, 17}}, &Window::ButtonTutup);
    ListView& oDCListView1 = Add<ListView>({"ListView1", {2, 51, 406, 128}});

protected:
    void PostShowDialog() override;
    bool LVHapusRecordDoEx(const Area& users, const Value& extra) override;

private:
    /// False, the row left as it was, where the users were kept out on No.
    bool LVDataSecuri(bool ensure_visible);
    /// Runs the command with the selected user's record current, where it could be locked; it is not held
    /// meanwhile.
    void WithSelectedUser(const std::function<void()>& command);
};
