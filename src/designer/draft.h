#pragma once

#include "platform/report/job.h"
#include "platform/table/structure.h"
#include "reports/rp3_setup.h"

/// The layout being edited, tried on the tables of its dictionary. It keeps no table open, so the counter
/// program is never kept waiting.
class Draft {
public:
    explicit Draft(const DesignCommand& command);

    const QString& Path() const { return path_; }
    const std::vector<DictionaryTable>& Tables() const { return tables_; }

    /// From now on numbers show with the separators that the office has chosen.
    void UseOfficeSettings() const;

    /// The text as a job on the dictionary's folder. It fails for whatever would stop the report from
    /// printing.
    Result<report::Job> Load(const QString& text) const;
    /// Replaces the file, unless the text does not load.
    Status Save(const QString& text) const;

private:
    /// Requires a table.
    QString DataFolder() const;

    QString path_;
    std::vector<DictionaryTable> tables_;
};

Result<table::Structure> FieldsOf(const DictionaryTable& table);

/// The job's pages. Fails rather than read so many records that typing would stall.
Result<report::Document> TrialPages(report::Job& job);
