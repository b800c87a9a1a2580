#include "reports/rp3_print.h"

#include "foundation/globals.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"

namespace {

Status Run(QWidget* owner, RP3Runtime& runtime, const QString& data_folder, const TableFolders& elsewhere,
           const ReportParameters& variables, const OutputRequest& request) {
    if (!runtime.IsValid())
        return Failure{Failure::Damaged, runtime.ErrorText()};
    for (const auto& [name, value] : variables)
        VU_TRY(runtime.SetVariableValue(name, value));
    runtime.SetFileLocation(data_folder);
    runtime.SetFileLocations(elsewhere);
    return OutputReport(owner, runtime.Job(), request);
}

} // namespace

ReportResult RP3Cetak(QWidget* owner, const QString& file, const QString& caption, const QString& data_folder,
                      int print_to, const QString& registry_file, bool use_registry,
                      const ReportParameters& variables, const TableFolders& elsewhere) {
    if (!RequireReportFiles(owner, file, registry_file))
        return kReportFailed;
    const QString key = ReportSettingsKey("RP3", file, registry_file);

    OutputRequest request{
        .destination = AskPrintTo(owner, use_registry ? StoredPrintTo(key, print_to) : print_to),
        .copies = StoredCopies(key),
        .progressMessage = kInProgress.Text()};
    if (request.destination == kReportCancelled)
        return kReportCancelled;
    // A work table may since hold another run's rows, which this user may have no right to see.
    request.preview.refreshButton = false;

    const WaitPointer waiting;
    ErrorRemarkSet("Report: " + sys::Shown(file));
    RP3Runtime runtime(file, caption);
    if (const Status output = Run(owner, runtime, data_folder, elsewhere, variables, request); !output) {
        BoxOutputFailed(owner, request.destination, output.Error(), file + "\r\n");
        return kReportFailed;
    }
    return request.destination;
}

Status RP3Runtime::SetVariableValue(const QString& name, const Value& value) {
    if (value.IsNil() || !job_->layout.main.FindParameter(name))
        return {};
    return job_->SetParameter(name, value);
}
