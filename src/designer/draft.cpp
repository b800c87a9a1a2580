#include "designer/draft.h"

#include "data/area.h"
#include "data/db_kontro.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "platform/system/files.h"
#include "platform/table/work_area.h"
#include "reports/report_output.h"

namespace {

/// Records read and bands filled: about a month of sales.
constexpr int kMostSteps = 100'000;

} // namespace

Draft::Draft(const DesignCommand& command)
    : path_(command.reportFile), tables_(ReadDictionary(command.dictionary)) {}

void Draft::UseOfficeSettings() const {
    if (tables_.empty() || !VOFile(DataFolder() + TableFileName(kKontro)))
        return;
    Dir_DB_Set(DataFolder());
    DBKontroGet().LoadData();
}

QString Draft::DataFolder() const {
    return VORetFileDir(tables_.front().path);
}

Result<report::Job> Draft::Load(const QString& text) const {
    Result<report::Layout> layout = report::ParseLayout(text.toUtf8(), path_);
    VU_TRY(layout);
    report::Job job(*std::move(layout));
    job.language = ReportLanguage();
    if (!tables_.empty())
        MoveAllTables(job.layout, DataFolder());
    VU_TRY(job.Verify());
    return job;
}

Status Draft::Save(const QString& text) const {
    VU_TRY(Load(text));
    return sys::ReplaceFile(path_, text.toUtf8());
}

Result<table::Structure> FieldsOf(const DictionaryTable& table) {
    const auto area = table::WorkArea::Open(table.path, {.readOnly = true});
    VU_TRY(area);
    return (*area)->Fields();
}

Result<report::Document> TrialPages(report::Job& job) {
    struct TooLong {};
    try {
        const Result<report::Content> content = job.Read([steps = 0]() mutable {
            if (++steps > kMostSteps)
                throw TooLong();
        });
        VU_TRY(content);
        return job.Pages(*content);
    } catch (const TooLong&) {
        return Failure{Failure::Invalid, Tr("Terlalu banyak data untuk preview: persempit parameternya.",
                                            "Too many records for a preview: narrow the parameters.")};
    }
}
