#pragma once

#include "admin/password_question.h"
#include "ui/controls/check_box.h"

/// Logs a user in, who may choose a new password on the way. While it is open nobody is logged in, and no
/// other window takes input.
class WinLogin : public PasswordQuestion {
public:
    explicit WinLogin(QWidget* owner);

    /// True once it has succeeded. The user's record is then current, stamped and locked; that lock keeps the
    /// user from logging in elsewhere. The opener makes the user the active one.
    bool Login = false;

    void ButtonOk();
    /// Also says where the user is logged in already.
    ::Result<bool> CheckUser() override;
    void Event_EditKillFocus(Control& edit) override;

    /// Baru: new.
    CheckBox& oDCSelectPasswordBaru =
        Add<CheckBox>({"SelectPasswordBaru", {36, 188, 72, 13}, "New Password :"});
    SingleLineEdit& oDCPasswordBaru =
        AsPasswordField(Add<SingleLineEdit>({"PasswordBaru", {110, 188, 100, 13}}));
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {230, 156, 80, 21}}, &WinLogin::ButtonOk);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {230, 180, 80, 21}}, &WinLogin::ButtonTutup);

protected:
    Control& OkButton() override { return oCCButtonOk; }
    void PostInit() override;
    void Close() override;

private:
    void AddInformation();
    void OfferNewPassword(bool offer);
    /// Empty when the current user is free to log in; else why not: logged in elsewhere, or being changed.
    QString LoggedInElsewhere() const;
    bool LockUser();
    void StoreNewPassword(const QString& password);
};
