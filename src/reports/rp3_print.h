#pragma once

#include "reports/report_output.h"

/// "Print": prints or previews a ".rp3" layout on the tables of `data_folder`, but for those of `elsewhere`.
/// Of the stored settings only the copies apply, and the print-to mode if `use_registry` says so; they are
/// those of `registry_file` unless that is empty. A variable that the layout lacks is passed over. Every
/// failure shows a box.
ReportResult RP3Cetak(QWidget* owner, const QString& file, const QString& caption, const QString& data_folder,
                      int print_to, const QString& registry_file, bool use_registry,
                      const ReportParameters& variables, const TableFolders& elsewhere = {});

/// One loaded ".rp3" layout. All but IsValid and ErrorText need a valid one.
class RP3Runtime {
public:
    RP3Runtime(const QString& file, const QString& caption = {}) : job_(OpenReportJob(file, caption)) {}

    bool IsValid() const { return bool(job_); }
    /// Why the layout could not be loaded.
    QString ErrorText() const { return job_ ? QString() : job_.Error().text; }
    report::Job& Job() { return *job_; }

    /// Fails only for a value of the wrong type.
    Status SetVariableValue(const QString& name, const Value& value);
    void SetFileLocation(const QString& folder) { MoveAllTables(job_->layout, folder); }
    void SetFileLocations(const TableFolders& folders) { MoveTables(job_->layout, folders); }

private:
    Result<report::Job> job_;
};
