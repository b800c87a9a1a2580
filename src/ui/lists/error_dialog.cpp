#include "ui/lists/error_dialog.h"

#include <QDesktopServices>
#include <QUrl>

#include "data/db_kontro.h"
#include "foundation/dates.h"
#include "foundation/directories.h"
#include "foundation/error_report.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/mail.h"
#include "foundation/quit.h"
#include "foundation/registry_helpers.h"
#include "foundation/user_interface.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "ui/framework/images.h"

namespace {

constexpr int kDeleteTries = 50, kStackLevels = 11, kDotImage = 2;

QString LogPath() {
    return Ret_Dir(ErrorFileGet());
}

} // namespace

ErrorDialog::ErrorDialog(QWidget* owner, const RuntimeError* error, const QString& text, int level)
    : PlainDialog(owner, {"ErrorDialog", 298, 265, "Please report this error to this application's vendor"},
                  "Icon_Error") {
    static const ImageList images({"Icon_Error", "Icon_Dot"});
    GlobalErrorSet(true);
    oDCListView1.FullRowSelect(true);
    oDCListView1.SmallImageList(images);
    oDCListView1.NewLVColumn("DESCRIPTION", "Description", 15);
    oDCListView1.NewLVColumn("ERRORDESC", "Error Description", 40);

    if (error) {
        for (const auto& [label, value] : ErrorFields(*error))
            LVAdd(label + ":", value);
        LVAdd("Opening File:", LastOpenDBGet());
        LVAdd("Remarks:", ErrorRemarkGet());
    }
    if (!text.isEmpty())
        LVAdd("Error:", text);
    LVAdd("Alias:", error && error->area ? error->area->Alias() : QString());
    LVAdd("Call Stack:", " ");
    for (const sys::StackFrame& frame : sys::StackTrace(level, std::max(kStackLevels - (level + 1), 0)))
        LVAdd(frame.module + ":", frame.routine + " Line : " + QString::number(frame.line), kDotImage);
    if (error) {
        LVAdd("Can Default:", error->canDefault ? "Yes" : "No");
        LVAdd("Can Retry:", error->canRetry ? "Yes" : "No");
        LVAdd("System Tries:", QString::number(error->tries));
    }
    oCCButtonExit.SetFocus();
}

void ErrorDialog::LVAdd(const QString& label, const QString& value, int image) {
    ListViewItem row{{"DESCRIPTION", label}, {"ERRORDESC", value}};
    row.ImageIndex = image;
    oDCListView1.AddItem(row);
}

void ErrorDialog::ButtonOpenError() {
    if (!VOFile(LogPath()) || !QDesktopServices::openUrl(QUrl::fromLocalFile(sys::Resolve(LogPath()))))
        BoxError(this, "Open LOG File failed !");
    ButtonExit();
}

void ErrorDialog::ButtonCopyError() {
    const QString drive = VQRegGetStringEx(kErrorReportSection, "Drive", "/media/floppy");
    BoxInfo(this, "Copy Error", "Please insert diskette into drive A:");
    while (!VOIsDriveReady(this, drive)) {
        if (BoxAsk(this, "Cancel ?", "Cancel Copy Error LOG into drive A: ?"))
            return;
    }
    const Status copied = [&] {
        const WaitPointer waiting;
        const QString target = sys::JoinPath(drive, ErrorFileGet());
        if (sys::IsSameFile(LogPath(), target))
            return Status(Failure{Failure::Invalid, "The drive is the program folder."});
        return sys::CopyFile(LogPath(), target);
    }();
    if (copied)
        BoxInfo(this, "Copy Error", "Error LOG already copied into drive A:");
    else
        BoxError(this, "Error LOG could not be copied into drive A:\r\n" + copied.Error().text);
    Finish(bool(copied));
}

void ErrorDialog::ButtonMailError() {
    // The mail client may read its attachment when the log has been deleted.
    QString attachment = LogPath();
    if (oDCDeleteError.isChecked()) {
        attachment = sys::JoinPath(Ret_Dir_Workstation(), ErrorFileGet());
        if (!DirMake_NoExist(this, Ret_Dir_Workstation()) || !VOFCopy(this, LogPath(), attachment))
            return Finish(false);
    }
    const QString company = DBKontroGet().cNama, mailbox = VQRegGetString(kErrorReportSection, "Mailbox");
    const QStringList lines{company, ApplicationNameGet(),
                            "Date : " + RetDateString(sys::Today(), kDateShortWithDay),
                            "Time : " + sys::Time()};
    Finish(VOSendMail(this, company + " Error " + sys::Today().ToText(), lines.join("\r\n"), {attachment},
                      mailbox.isEmpty() ? QStringList() : QStringList{mailbox}));
}

void ErrorDialog::Finish(bool passed_on) {
    if (passed_on && oDCDeleteError.isChecked())
        VOFEraseEx(this, LogPath(), kDeleteTries);
    ButtonExit();
}

void ErrorDialog::Close() {
    PlainDialog::Close();
    VOQuit();
}
