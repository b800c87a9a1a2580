#pragma once

#include "admin/password_question.h"

/// Asks for a user's name and password. It logs nobody in, and neither locks nor writes anything.
class WinUserValidation : public PasswordQuestion {
public:
    explicit WinUserValidation(QWidget* owner);

    /// Says why the question is asked.
    QString InfoText(const QString& text);
    /// True once a password has matched.
    bool Validated = false;

    void ButtonOk();

    FixedText& oDCInfoText =
        Add<FixedText>({"InfoText",
                        {0, 0, 250, 20},
                        "...",
                        {{"Tahoma", 10}, Qt::white, QColor(128, 128, 64), Qt::AlignCenter}});
    PBOk1& oCCButtonOk = Add<PBOk1>({"ButtonOk", {82, 62, 78, 19}}, &WinUserValidation::ButtonOk);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {164, 62, 78, 19}}, &WinUserValidation::ButtonTutup);

protected:
    Control& OkButton() override { return oCCButtonOk; }
};
