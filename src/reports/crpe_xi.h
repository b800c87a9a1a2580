#pragma once

#include "reports/report_object.h"

/// One ".rpt" report, to export, print or show in the viewer window. Every failure shows a box.
///
///     CRPEXI report(this);
///     report.ReportFile(file);
///     report.DBLocation(folder);
///     report.ExportTo();
class CRPEXI : public ReportObject {
public:
    explicit CRPEXI(QObject* owner = nullptr);

    /// Opens the report; after a failure the earlier one stays. Returns the trimmed path.
    QString ReportFile(const QString& path);
    /// Re-points the open report's tables and its subreports'. A report that cannot run on them is closed.
    QString DBLocation(const QString& folder);

    /// Asks for a workbook or a PDF file, and writes it. False when there is no report, or it cannot be read.
    bool ExportTo();
    ReportResult PrintTo(int mode) override;

    virtual bool SetFormula(const QString& name, const QString& text);
    virtual bool SetParameterCurrentValue(const QString& name, const Value& value);
    QString ReportComments() const { return job_ ? job_->layout.summary[report::kComments] : QString(); }

    /// Fills `mode` from the stored settings. True when they and the printer's three names are all there.
    virtual bool PrinterDevModeSave(report::PrinterMode& mode) const;

protected:
    /// DBLocation leaves the subreports alone.
    bool lNoSubreport = false;

private:
    Status PrintOut();
    /// False, after its box, for a failure.
    bool Checked(const Status& outcome) const;
};

/// Readies the engine, the first time.
bool CRPEInit();
Result<report::Job> CRPEOpenReport(const QString& path);
/// Re-points the main report's tables to the folder, and verifies the report.
Status CRPESetDBLocationEx(report::Job& job, const QString& folder);
/// The same with its subreports.
Status CRPESetDBLocation(report::Job& job, const QString& folder);
/// True even when the report has no formula of that name.
bool CRPESetFieldFormula(report::Job& job, const QString& name, const QString& text);
/// Sets the default and the current value. The empty date becomes 1 January 1900.
Status CRPESetFieldParameter(report::Job& job, const QString& name, const Value& value);
