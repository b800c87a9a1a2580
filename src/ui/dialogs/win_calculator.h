#pragma once

#include "ui/dialogs/calculator.h"
#include "ui/framework/dialog_window.h"

class FixedText;
class SingleLineEdit;

/// The calculator that "c" opens from a number field.
class WinCalculator : public DialogWindow {
public:
    explicit WinCalculator(QWidget* owner, SingleLineEdit* target = nullptr);

    /// Writes the running result into the target, if there is one, and ends with result 1.
    void KeySendToSLE();
    bool CheckKeyEvent(const QKeyEvent& key) override;

    FixedText& oDCCalculator;
    FixedText& oDCHistory;

private:
    /// Runs the button with this caption.
    void Press(const QString& caption);

    Calculator calculator_;
    QPointer<SingleLineEdit> target_;
};

/// Lets every number field open it.
void InstallCalculator();
