#include "reports/report_job.h"

#include "foundation/globals.h"
#include "foundation/registry_helpers.h"
#include "foundation/user_interface.h"
#include "platform/table/index_damage.h"
#include "reports/crpe_print.h"

namespace {

constexpr int kCloseAttempts = 51;

/// Empty when there is none.
QString DefaultValueText(report::Job& job, const QString& name, const QString& subreport, int index) {
    report::Report* report = job.layout.FindReport(subreport);
    const report::Parameter* parameter = report ? report->FindParameter(name) : nullptr;
    if (!parameter || index < 0 || index >= std::ssize(parameter->defaults))
        return {};
    return parameter->defaults[index].ToText();
}

} // namespace

ReportJob::ReportJob(QObject* owner)
    : ReportObject(
          owner, {"Apakah anda ingin reset setting sebelumnya?", "Do you want to reset previous setting?"}) {}

void ReportJob::Destroy() {
    CloseWindow();
    ClosePrintJob();
}

QString ReportJob::ReportFile(const QString& path) {
    const QString file = path.trimmed();
    if (!RequireReportFiles(owner_, file))
        return file;
    file_ = file;
    ClosePrintJob();
    job_.reset();
    if (Result<report::Job> job = OpenReportJob(file))
        job_ = *std::move(job);
    else
        BoxError(owner_, job.Error().text);
    return file;
}

bool ReportJob::ClosePrintJob() {
    job_.reset();
    // One inside the owner has no close button, so it must stay within reach of CloseWindow.
    if (preview_ && preview_->isWindow())
        preview_ = nullptr;
    shows_tools_ = true;
    return true;
}

bool ReportJob::ClosePrintJobEx() {
    for (int attempt = 1; attempt <= kCloseAttempts; ++attempt) {
        if (ClosePrintJob())
            return true;
        MainInfoShow("Trying Close Print Job CRPE : " + QString::number(attempt));
    }
    return false;
}

void ReportJob::CloseWindow() {
    if (preview_)
        preview_->close();
    preview_ = nullptr;
}

void ReportJob::ShowPrintControls(bool shown) {
    shows_tools_ = shown;
    if (preview_)
        preview_->ShowTools(shown);
}

QString ReportJob::DBLocation(const QString& folder) {
    folder_ = folder;
    AssignDBLocation();
    return folder;
}

bool ReportJob::AssignDBLocation() {
    if (!job_ || folder_.isEmpty())
        return true;
    AssignDBLocationEx(job_->layout.main);
    for (report::Report& subreport : job_->layout.subreports)
        AssignDBLocationEx(subreport, subreport.name);
    return true;
}

void ReportJob::AssignDBLocationEx(report::Report& report, const QString& subreport) {
    CRPEPrintAssignDBLocation(owner_, report, folder_, subreport);
}

bool ReportJob::VerifyDatabase(bool show_message) {
    if (!job_)
        return false;
    if (job_->Verify())
        return true;
    if (show_message)
        ErrorShow("Report Database need to be verified!");
    return false;
}

bool ReportJob::SelectionFormulaEx(const QString& condition) {
    ReportObject::SelectionFormulaEx(condition);
    if (job_ && !condition.trimmed().isEmpty() && !job_->Verify())
        BoxError(owner_,
                 VOPEGetErrorText(*job_) + "\r\nNew Selection Formula:\r\n" + VOPEGetSelectionFormula(*job_));
    return true;
}

bool ReportJob::GetFormulas2Array() {
    if (job_)
        formulas_ = job_->layout.main.formulas;
    return job_.has_value();
}

bool ReportJob::SetFormula(const QString& name, const QString& text) {
    if (formulas_.empty())
        GetFormulas2Array();
    report::Formula* formula = job_ ? job_->layout.main.FindFormula(name.trimmed()) : nullptr;
    if (!formula)
        return false;
    *formula = {text};
    if (job_->Verify())
        return true;
    ErrorShow();
    return false;
}

bool ReportJob::SetParameterCurrentValue(const QString& name, const QString& subreport, const Value& value) {
    if (job_ && VOPESetParameterCurrentValue(*job_, name, subreport, value))
        return true;
    ErrorShow("Set Parameter Current Value on field: " + name);
    return false;
}

bool ReportJob::SetParameterDefaultValue(const QString& name, const QString& subreport, int index,
                                         const Value& value) {
    if (!job_)
        return false;
    if (VOPESetParameterDefaultValue(*job_, name, subreport, index, value))
        return true;
    ErrorShow("Set Parameter Default Value on field: " + name +
              "\r\nPrevious Default Value: " + DefaultValueText(*job_, name, subreport, index));
    return false;
}

ReportJob::StoredDevice ReportJob::PrinterDevModeSave(report::PrinterMode& mode) const {
    if (!job_)
        return {};
    const QString key = RegistryKey();
    return {ReadPrinterMode(key, mode) && StoredPrinter(key), VQRegGetString(key, "Device"),
            VQRegGetString(key, "Driver"), VQRegGetString(key, "Port")};
}

ReportResult ReportJob::PrintTo(int mode) {
    verified_ = verified_ || VerifyDatabase();
    if (!job_ || !verified_)
        return kReportFailed;
    const ReportResult destination = Destination(mode);
    if (destination == kReportCancelled) {
        ClosePrintJobEx();
        return destination;
    }

    const WaitPointer waiting;
    if (!BeginOutput())
        return kReportFailed;
    PrinterSelection();
    const bool sent = Output(destination);
    PrintToEnd();
    return sent ? destination : kReportFailed;
}

bool ReportJob::Output(ReportResult destination) {
    Result<report::Content> content = Read();
    if (!content) {
        if (table::IsIndexDamage(content.Error()))
            BoxOutputFailed(owner_, destination, content.Error());
        else
            ErrorShow();
        return false;
    }
    if (destination == kReportPreviewed) {
        ShowPreview(*std::move(content));
        return true;
    }
    const Status printed =
        OutputWithRepeats([&] { return job_->Print(*content, StoredCopies(RegistryKey())); });
    if (!printed)
        BoxOutputFailed(owner_, destination, printed.Error());
    return bool(printed);
}

void ReportJob::ShowPreview(report::Content content) {
    report::PreviewOptions options = StandardPreviewOptions();
    options.groupTree = has_group_tree_;
    options.printButton = has_print_button_;
    options.closeButton = !IsPrintToEx();
    CloseWindow();
    preview_ = PrintToEx(std::move(content), options);
    preview_->ShowTools(shows_tools_);
}

report::Preview* ReportJob::PrintToEx(report::Content content, const report::PreviewOptions& options) {
    return OpenPreview(owner_, *job_, std::move(content), options);
}

void ReportJob::ErrorShow(const QString& remark) {
    if (job_)
        BoxError(owner_, (remark.isEmpty() ? "" : remark + "\r\n") + VOPEGetErrorText(*job_));
}

void ReportJob::ErrorOccurEx(const QString& remark) {
    ErrorOccur((job_ ? VOPEGetErrorText(*job_) : QString()) + (remark.isEmpty() ? "" : "\r\n" + remark));
}

QString VOPEGetSelectionFormula(const report::Job& job) {
    return job.layout.main.selection.text;
}

bool VOPESetParameterDefaultValue(report::Job& job, const QString& name, const QString& subreport, int index,
                                  const Value& value) {
    return bool(job.SetParameterDefault(name, index, VOSetPEValueInfo(value), subreport));
}
