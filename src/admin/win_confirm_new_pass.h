#pragma once

#include "admin/password_question.h"
#include "ui/controls/group_box.h"

/// Asks for a new password a second time. Ends with the result 1 when the two are identical.
class WinConfirmNewPass : public DialogWindow {
public:
    /// `password` has no trailing blanks.
    WinConfirmNewPass(QWidget* owner, QString password);

    void ButtonOk();
    void Event_EditChange(Control& edit) override;

private:
    const QString password_;
    GroupBox& frame_ = Add<GroupBox>({"Frame", {4, 2, 192, 34}});
    FixedText& label_ = Add<FixedText>(
        {"Label", {12, 14, 68, 13}, "New Password :", {.alignment = Qt::AlignRight | Qt::AlignVCenter}});

public:
    SingleLineEdit& oDCPasswordBaru =
        AsPasswordField(Add<SingleLineEdit>({"PasswordBaru", {84, 14, 100, 13}}));
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {4, 40, 94, 19}}, &WinConfirmNewPass::ButtonOk);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {102, 40, 94, 19}}, &WinConfirmNewPass::ButtonTutup);
};
