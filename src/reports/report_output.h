#pragma once

#include <map>

#include "platform/report/preview.h"
#include "reports/print_settings.h"

// The steps that every way of printing a report shares.

enum ReportResult {
    kReportPrinted = kToPrinter,
    kReportPreviewed = kToPreview,
    kReportCancelled = 888,
    kReportFailed = 999,
};

struct ReportParameter {
    QString name;
    Value value;
};

using ReportParameters = std::vector<ReportParameter>;

/// At the program's start: loads the fonts, so that the first receipt is as quick as any other.
void PEOpenEngine();
/// At its end: closes the previews that are still open.
void PECloseEngine();

inline const Bilingual kInProgress{"Sedang proses...", "In Progress..."};

void BoxMissingFile(QWidget* owner, const QString& file);
/// Shows that box for the first that is not there. The registry-name file may be empty.
bool RequireReportFiles(QWidget* owner, const QString& file, const QString& registry_file = {});

/// The program's language.
report::Language ReportLanguage();
/// Re-points the data and index files of all tables, the subreports' too.
void MoveAllTables(report::Layout& layout, const QString& folder);
/// Folders by the file names, in any case, of the tables that a layout reads from there.
using TableFolders = std::map<QString, QString>;
/// Re-points those of the tables, wherever they lay.
void MoveTables(report::Layout& layout, const TableFolders& folders);

/// A job in the program's language. A failure names the file and the line.
Result<report::Job> OpenReportJob(const QString& file, const QString& caption = {});

/// What the print-to mode comes to, after the question where it asks one: printed, previewed or cancelled.
ReportResult AskPrintTo(QWidget* owner, int mode);

/// "System failed sending document to printer, ..." or its twin for the preview, the reason and what to do
/// about it on lines of their own, and the call stack.
QString OutputFailedText(ReportResult destination, const Failure& reason);
/// Shows that text, after `heading`, in an error box; a damaged index then ends the program.
void BoxOutputFailed(QWidget* owner, ReportResult destination, const Failure& reason,
                     const QString& heading = {});
/// A damaged index found while reading a report ends the program, and the next start builds it again.
void EndIfIndexDamaged(const Failure& reason);

/// Reads the report. Unless `message` is empty, a note shows it while that takes long.
Result<report::Content> ReadReport(QWidget* owner, report::Job& job, const QString& message = {});

/// All buttons, with the program's boxes and export dialog behind them.
report::PreviewOptions StandardPreviewOptions();

struct OutputRequest {
    ReportResult destination;
    int copies = 1;
    report::PreviewOptions preview = StandardPreviewOptions();
    QString progressMessage;
};

/// A window of its own, which deletes itself when it is closed.
report::Preview* OpenPreview(QWidget* owner, const report::Job& job, report::Content content,
                             const report::PreviewOptions& options);

/// Tries up to 12 times, but only an output that found no printer, or no table: a refused job might print
/// twice.
Status OutputWithRepeats(const std::function<Status()>& output);

/// Reads the report, and prints it or opens its preview, which outlives the job. Shows no box.
Status OutputReport(QWidget* owner, report::Job& job, const OutputRequest& request);

/// Asks for a workbook (the default) or a PDF file, and writes it. False when cancelled, or after a box.
bool ExportReport(QWidget* owner, report::Job& job, const report::Content& content);
