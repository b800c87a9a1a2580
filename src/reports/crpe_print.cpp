#include "reports/crpe_print.h"

#include "foundation/call_stack.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"
#include "reports/rp3_print.h"

namespace {

/// Opens the layout, re-points and checks its tables and sets its parameters. A failure is a box's text.
Result<report::Job> Prepare(QWidget* owner, const QString& file, const QString& caption,
                            const QString& data_folder, const ReportParameters& parameters) {
    const auto refusal = [](const QString& what, const QString& why) {
        return Failure{Failure::Invalid, what + "\r\n" + why};
    };

    Result<report::Job> job = OpenReportJob(file, caption);
    if (!job)
        return refusal("Open error file : " + sys::Shown(file) + " !", job.Error().text);

    if (const QString folder = VORetFullPath(data_folder); !folder.isEmpty()) {
        CRPEPrintAssignDBLocation(owner, job->layout.main, folder);
        for (report::Report& subreport : job->layout.subreports)
            CRPEPrintAssignDBLocation(owner, subreport, folder, subreport.name);
    }
    if (!job->Verify())
        return refusal("Report Database need to be verified!", VOPEGetErrorText(*job));

    for (const auto& [name, value] : parameters) {
        if (!VOPESetParameterCurrentValue(*job, name, {}, value))
            return refusal("Failed Set Parameter Current Value on field: " + name, VOPEGetErrorText(*job));
    }
    return job;
}

} // namespace

ReportResult CRPEPrint(QWidget* owner, const QString& file, const QString& caption,
                       const QString& data_folder, int print_to, bool use_registry,
                       const ReportParameters& parameters) {
    if (VOFile(file))
        return CRPEPrintEx(owner, file, caption, data_folder, print_to, {.useRegistry = use_registry},
                           parameters);
    if (const QString twin = VOChangeExtFile(file, "RP3"); VOFile(twin))
        return RP3Cetak(owner, twin, caption, data_folder, print_to, {}, use_registry, parameters);
    return kReportFailed;
}

ReportResult CRPEPrintEx(QWidget* owner, const QString& file, const QString& caption,
                         const QString& data_folder, int print_to, const CRPEPrintOptions& options,
                         const ReportParameters& parameters) {
    if (!RequireReportFiles(owner, file, options.registryFile))
        return kReportFailed;
    const QString key = ReportSettingsKey("CRPE", file, options.registryFile);

    Result<report::Job> job = Prepare(owner, file, caption, data_folder, parameters);
    if (!job) {
        BoxError(owner, job.Error().text);
        return kReportFailed;
    }

    OutputRequest request{AskPrintTo(owner, options.useRegistry ? StoredPrintTo(key, print_to) : print_to),
                          StoredCopies(key)};
    if (request.destination == kReportCancelled)
        return kReportCancelled;
    request.preview.printButton = options.hasPrintButton;
    request.preview.exportButton = options.hasExportButton;

    const WaitPointer waiting;
    ErrorRemarkSet("Report: " + sys::Shown(file));
    CRPEPrinterSelection(owner, *job, key);
    if (const Status output = OutputWithRepeats([&] { return OutputReport(owner, *job, request); });
        !output) {
        BoxOutputFailed(owner, request.destination, output.Error());
        return kReportFailed;
    }
    return request.destination;
}

bool CRPEPrintAssignDBLocation(QWidget* owner, report::Report& report, const QString& folder,
                               const QString& subreport) {
    for (int table = 0; table < std::ssize(report.tables); ++table) {
        if (CRPESetLocation(report, table, folder))
            continue;
        BoxError(owner, "CRPE: Error Setting New DB Location [" + sys::Shown(CRPEGetLocation(report, table)) +
                            "]" + (subreport.isEmpty() ? "" : "\r\n" + subreport) + "\r\n" +
                            sys::Shown(folder));
    }
    return true;
}

bool CRPESetLocation(report::Report& report, int table, const QString& folder) {
    if (VORetFileName(CRPEGetLocation(report, table)).isEmpty())
        return false;
    report.tables[table].MoveTo(folder);
    return true;
}

QString CRPEGetLocation(const report::Report& report, int table) {
    return table >= 0 && table < std::ssize(report.tables) ? report.tables[table].file : QString();
}

bool VOPESetParameterCurrentValue(report::Job& job, const QString& name, const QString& subreport,
                                  const Value& value) {
    return bool(job.SetParameter(name, VOSetPEValueInfo(value), subreport));
}

Value VOSetPEValueInfo(const Value& value) {
    if (value.IsNil())
        return 0;
    return value.IsDate() && value.IsEmpty() ? Date(1900, 1, 1) : value;
}

QString VOPEGetErrorText(const report::Job& job) {
    return job.ErrorText();
}

void CRPEPrintError(QWidget* owner, const report::Job& job, const QString& remark) {
    BoxError(owner, VOPEGetErrorText(job) + (remark.isEmpty() ? "" : "\r\n" + remark) + CallStack(1));
    VOQuit();
}
