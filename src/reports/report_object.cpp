#include "reports/report_object.h"

#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "foundation/registry_helpers.h"
#include "platform/system/files.h"
#include "reports/win_crpe_set.h"

ReportObject::ReportObject(QObject* owner, Bilingual reset_question)
    : reset_question_(std::move(reset_question)) {
    if (owner)
        Owner(owner);
}

void ReportObject::Owner(QObject* owner) {
    if (auto* window = qobject_cast<QWidget*>(owner))
        owner_ = window;
    else
        ErrorOccur("Invalid Class : oOwnerWindow sent to CLASS CRPE !");
}

void ReportObject::ErrorOccur(const QString& text) {
    BoxError(owner_, text + CallStack(1));
    VOQuit();
}

bool ReportObject::SelectionFormula() {
    if (auto* narrowing = dynamic_cast<SelectionFormulaOwner*>(Owner()))
        SelectionFormulaEx(narrowing->CRPESelectionFormula(file_));
    return true;
}

bool ReportObject::SelectionFormulaEx(const QString& condition) {
    if (job_ && !condition.trimmed().isEmpty()) {
        report::Formula& selection = job_->layout.main.selection;
        selection = {selection.text.isEmpty() ? condition : '(' + selection.text + ") and " + condition};
    }
    return true;
}

QString ReportObject::GetReportSummaryInfo(int which) const {
    return job_ && which >= 1 && which <= report::kSummaryTexts ? job_->layout.summary[which - 1] : "###";
}

QString ReportObject::ReportFileRegistry(const QString& path) {
    const QString file = path.trimmed();
    if (!file.isEmpty() && RequireReportFiles(owner_, file))
        registry_file_ = file;
    return file;
}

QString ReportObject::RegistryKey() const {
    return ReportSettingsKey("CRPE", file_, registry_file_);
}

bool ReportObject::PrinterSelection() {
    if (!job_)
        return true;
    if (std::optional<report::PrintingDevice> printer = UsableStoredPrinter(RegistryKey()))
        job_->printer = printer;
    job_->layout.page.margins = StoredMargins(RegistryKey(), job_->layout.page.margins);
    return true;
}

void ReportObject::PrinterSetup() {
    if (!job_)
        return;
    const QString key = RegistryKey();
    if (!VQRegGetString(key, "Device").isEmpty() &&
        BoxAsk(nullptr, ApplicationNameGet(), reset_question_.Text()))
        return ResetRegistryValue();

    report::PrintingDevice printer = UsableStoredPrinter(key).value_or(job_->Device());
    printer.Setup(owner_, job_->language);
    if (!printer.IsValid())
        return;
    WritePrinter(key, printer);
    EditPageSettings(key);
}

void ReportObject::EditPageSettings(const QString& key) {
    const QMargins margins = StoredMargins(key, job_->layout.page.margins);
    WinCRPESet dialog(owner_, {margins.top(), margins.left(), margins.right(), margins.bottom(),
                               StoredCopies(key), StoredPrintTo(key, kAskPrintTo)});
    dialog.Show();
    if (dialog.Result() != 1)
        return;
    VQRegWriteWord(key, "TopMargin", dialog.TopMargin());
    VQRegWriteWord(key, "LeftMargin", dialog.LeftMargin());
    VQRegWriteWord(key, "RightMargin", dialog.RightMargin());
    VQRegWriteWord(key, "BottomMargin", dialog.BottomMargin());
    VQRegWriteWord(key, "NumberCopies", dialog.NumberCopies());
    VQRegWriteWord(key, "PrintTo", dialog.PrintTo());
}

void ReportObject::ResetRegistryValue() {
    VQRegDeleteKey(RegistryKey());
    if (VQRegSuccess())
        BoxInfo(nullptr, "CRPE", Tr("Registry berhasil direset...", "Registry Reset Successfully..."));
    else
        BoxError(nullptr,
                 Tr("Registry gagal direset!", "Registry Reset Failed!") + "\r\nKey: " + RegistryKey());
}

ReportResult ReportObject::Destination(int mode) const {
    return AskPrintTo(owner_, use_registry_ ? StoredPrintTo(RegistryKey(), mode) : mode);
}

bool ReportObject::BeginOutput() {
    ErrorRemarkSet("Report: " + sys::Shown(file_));
    job_->caption = title_;
    return SelectionFormula();
}

Result<report::Content> ReportObject::Read() {
    return ReadReport(owner_, *job_, shows_progress_ ? kInProgress.Text() : QString());
}
