#include "ui/controls/command_buttons.h"

#include "data/default_password.h"

ButtonResetPassword::ButtonResetPassword(QWidget* parent) : PlainButton(parent) {
    const QString password = DefaultPassword();
    FixToolTip({QString("Reset password suatu user-id (password diganti menjadi '%1')...").arg(password),
                QString("Reset password to be '%1'...").arg(password)});
}
