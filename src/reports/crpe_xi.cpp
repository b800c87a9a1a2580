#include "reports/crpe_xi.h"

#include "foundation/boxes.h"
#include "foundation/file_operations.h"
#include "foundation/user_interface.h"
#include "reports/crpe_print.h"
#include "reports/win_crpe_xi.h"

CRPEXI::CRPEXI(QObject* owner)
    : ReportObject(owner, {"Apakah anda ingin mengeset setting sebelumnya?",
                           "Do you want to reset previous setting?"}) {
    CRPEInit();
}

bool CRPEXI::Checked(const Status& outcome) const {
    if (!outcome)
        BoxError(owner_, outcome.Error().text);
    return bool(outcome);
}

QString CRPEXI::ReportFile(const QString& path) {
    const QString file = path.trimmed();
    if (!RequireReportFiles(owner_, file))
        return file;
    if (Result<report::Job> job = CRPEOpenReport(file)) {
        file_ = file;
        job_ = *std::move(job);
    } else {
        Checked(job.Error());
    }
    return file;
}

QString CRPEXI::DBLocation(const QString& folder) {
    if (job_ &&
        !Checked(lNoSubreport ? CRPESetDBLocationEx(*job_, folder) : CRPESetDBLocation(*job_, folder)))
        job_.reset();
    return folder;
}

bool CRPEXI::ExportTo() {
    if (!job_)
        return false;
    const Result<report::Content> content = [this] {
        const WaitPointer waiting;
        BeginOutput();
        return Read();
    }();
    if (!content)
        return Checked(content.Error());

    // The caller may have set the wait pointer, but the file dialog waits for the user.
    const bool was_waiting = TheUser().SetWaitPointer(false);
    ExportReport(owner_, *job_, *content);
    TheUser().SetWaitPointer(was_waiting);
    return true;
}

ReportResult CRPEXI::PrintTo(int mode) {
    if (!job_)
        return kReportFailed;
    const ReportResult destination = Destination(mode);
    if (destination == kReportCancelled)
        return destination;

    const WaitPointer waiting;
    BeginOutput();
    PrinterSelection();
    const bool sent = destination == kReportPrinted
                          ? Checked(PrintOut())
                          : CRPEPreview(owner_, *job_, title_, has_group_tree_, has_print_button_, false);
    return sent ? destination : kReportFailed;
}

Status CRPEXI::PrintOut() {
    const Result<report::Content> content = Read();
    VU_TRY(content);
    return job_->Print(*content, StoredCopies(RegistryKey()));
}

bool CRPEXI::SetFormula(const QString& name, const QString& text) {
    return job_ && CRPESetFieldFormula(*job_, name, text);
}

bool CRPEXI::SetParameterCurrentValue(const QString& name, const Value& value) {
    return job_ && Checked(CRPESetFieldParameter(*job_, name, value));
}

bool CRPEXI::PrinterDevModeSave(report::PrinterMode& mode) const {
    return ReadPrinterMode(RegistryKey(), mode) && StoredPrinter(RegistryKey());
}

bool CRPEInit() {
    [[maybe_unused]] static const bool kOpened = (PEOpenEngine(), true);
    return true;
}

Result<report::Job> CRPEOpenReport(const QString& path) {
    return OpenReportJob(path);
}

Status CRPESetDBLocationEx(report::Job& job, const QString& folder) {
    for (report::Table& table : job.layout.main.tables)
        table.MoveTo(VORetFullPath(folder));
    return job.Verify();
}

Status CRPESetDBLocation(report::Job& job, const QString& folder) {
    MoveAllTables(job.layout, folder);
    return job.Verify();
}

bool CRPESetFieldFormula(report::Job& job, const QString& name, const QString& text) {
    if (report::Formula* formula = job.layout.main.FindFormula(name))
        *formula = {text};
    return true;
}

Status CRPESetFieldParameter(report::Job& job, const QString& name, const Value& value) {
    VU_TRY(job.SetParameterDefault(name, 0, VOSetPEValueInfo(value)));
    return job.SetParameter(name, VOSetPEValueInfo(value));
}
