#pragma once

#include "reports/report_output.h"

/// Prints or previews the report file; when that is missing, the ".RP3" file of the same name through
/// RP3Cetak. When both are missing it fails without a word. The arguments are those of CRPEPrintEx.
ReportResult CRPEPrint(QWidget* owner, const QString& file, const QString& caption,
                       const QString& data_folder, int print_to, bool use_registry,
                       const ReportParameters& parameters);

struct CRPEPrintOptions {
    QString registryFile; ///< the report whose stored settings apply instead of this one's
    bool hasPrintButton = true, hasExportButton = true;
    bool useRegistry = false; ///< the stored print-to mode holds over the given one
};

/// One job from opening the layout to its output, with the report's stored printer, margins and copies.
/// An empty `data_folder` leaves the tables where the layout says. Every failure shows a box.
ReportResult CRPEPrintEx(QWidget* owner, const QString& file, const QString& caption,
                         const QString& data_folder, int print_to, const CRPEPrintOptions& options,
                         const ReportParameters& parameters);

/// Re-points the tables of a report or subreport to `folder`, which ends in a separator. A table that
/// cannot be re-pointed gets a box, in which `subreport` is named, and the rest go on.
bool CRPEPrintAssignDBLocation(QWidget* owner, report::Report& report, const QString& folder,
                               const QString& subreport = {});
/// Puts `folder` in front of the table's file name, and of its index file's. Tables count from 0. False when
/// there is no such table, or it names no file.
bool CRPESetLocation(report::Report& report, int table, const QString& folder);
/// Empty when there is no such table.
QString CRPEGetLocation(const report::Report& report, int table);

/// Of the main report when `subreport` is empty.
bool VOPESetParameterCurrentValue(report::Job& job, const QString& name, const QString& subreport,
                                  const Value& value);
/// The value as a parameter takes it: nil is 0, and the empty date is 1 January 1900.
Value VOSetPEValueInfo(const Value& value);

QString VOPEGetErrorText(const report::Job& job);
/// Shows the job's error and ends the program.
[[noreturn]] void CRPEPrintError(QWidget* owner, const report::Job& job, const QString& remark = {});
