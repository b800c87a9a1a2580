#include "admin/win_user_validation.h"

#include "ui/framework/bitmaps.h"

WinUserValidation::WinUserValidation(QWidget* owner)
    : PasswordQuestion(owner, {"WinUserValidation", 250, 101, "User Validation"}, {142, 27}) {
    setWindowIcon(NamedIcon("Icon_Windows"));
    AddWith<FixedBitmap>({"Security", {7, 27, 57, 53}}, "Security");
}

QString WinUserValidation::InfoText(const QString& text) {
    oDCInfoText.Caption(text);
    return text;
}

void WinUserValidation::ButtonOk() {
    Validated = FindUser() && CheckPassword();
    if (Validated)
        ButtonTutup();
}
