#pragma once

#include <QCheckBox>

#include "ui/framework/plain_dialog.h"
#include "ui/lists/list_view.h"

struct RuntimeError;

/// The section of the settings with "Mailbox", the support's address, and "Drive", the folder where the disk
/// that takes a copy of the log is mounted.
inline const QString kErrorReportSection = "ErrorReport";

/// Lists an error and its call stack, and lets the user open, copy or mail the error log. The program ends
/// with it.
class ErrorDialog : public PlainDialog {
    using Button = ControlOf<QPushButton>;

public:
    /// The error may be null. Level 1 lists the routine that makes the dialog first.
    ErrorDialog(QWidget* owner, const RuntimeError* error, const QString& text, int level = 1);

    void LVAdd(const QString& label, const QString& value, int image = 0);

    void ButtonOpenError();
    void ButtonCopyError();
    void ButtonMailError();
    void ButtonExit() { EndDialog(); }

    ListView& oDCListView1 = Add<ListView>({"ListView1", {5, 4, 288, 224}});
    ControlOf<QCheckBox>& oDCDeleteError = Add<ControlOf<QCheckBox>>(
        {"DeleteError", {5, 231, 288, 12}, "Once copied / mailed, delete error log file..."});
    Button& oCCButtonOpenError =
        Add<Button>({"ButtonOpenError", {5, 246, 76, 17}, "Open &Error Log"}, &ErrorDialog::ButtonOpenError);
    Button& oCCButtonCopyError = Add<Button>({"ButtonCopyError", {82, 246, 87, 17}, "C&opy Error to Disk A:"},
                                             &ErrorDialog::ButtonCopyError);
    Button& oCCButtonMailError =
        Add<Button>({"ButtonMailError", {170, 246, 58, 17}, "&Mail Error"}, &ErrorDialog::ButtonMailError);
    Button& oCCButtonExit =
        Add<Button>({"ButtonExit", {229, 246, 64, 17}, "&Close App."}, &ErrorDialog::ButtonExit);

protected:
    void Close() override;

private:
    /// Deletes the log if it has been passed on and the user wishes so, and ends.
    void Finish(bool passed_on);
};
