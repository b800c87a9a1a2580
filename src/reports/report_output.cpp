#include "reports/report_output.h"

#include <QApplication>
#include <QFontMetrics>

#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/user_interface.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/table/index_damage.h"
#include "ui/framework/images.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 500ms, kRepaintInterval = 100ms;
constexpr int kOutputAttempts = 12;

/// The subreports' too.
void ForEachTable(report::Layout& layout, const std::function<void(report::Table&)>& act) {
    const auto each = [&](report::Report& report) { std::ranges::for_each(report.tables, act); };
    each(layout.main);
    std::ranges::for_each(layout.subreports, each);
}

} // namespace

void PEOpenEngine() {
    for (const bool bold : {false, true})
        QFontMetrics(report::FontOf(report::PageSetup().font, report::kTwipsPerPoint, bold)).height();
}

void PECloseEngine() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<report::Preview*>(window))
            window->close();
    }
}

void BoxMissingFile(QWidget* owner, const QString& file) {
    BoxError(owner, "Missing file : " + sys::Shown(file) + " !");
}

bool RequireReportFiles(QWidget* owner, const QString& file, const QString& registry_file) {
    if (VOFile(file))
        return registry_file.isEmpty() || RequireReportFiles(owner, registry_file);
    BoxMissingFile(owner, file);
    return false;
}

report::Language ReportLanguage() {
    return LanguageGet() == kEnglish ? report::Language::English : report::Language::Indonesian;
}

void MoveAllTables(report::Layout& layout, const QString& folder) {
    ForEachTable(layout, [prefix = VORetFullPath(folder)](report::Table& table) { table.MoveTo(prefix); });
}

void MoveTables(report::Layout& layout, const TableFolders& folders) {
    ForEachTable(layout, [&](report::Table& table) {
        const QString name = sys::FileNameOf(table.file);
        for (const auto& [file, folder] : folders) {
            if (name.compare(file, Qt::CaseInsensitive) == 0)
                table.MoveTo(VORetFullPath(folder));
        }
    });
}

Result<report::Job> OpenReportJob(const QString& file, const QString& caption) {
    Result<report::Job> job = report::Job::Open(file);
    if (job) {
        job->language = ReportLanguage();
        job->caption = caption;
    }
    return job;
}

ReportResult AskPrintTo(QWidget* owner, int mode) {
    if (mode < kAskPrintTo || mode > kAskCancel)
        return mode == kToPrinter ? kReportPrinted : kReportPreviewed;

    static constexpr Reply kPresets[] = {Reply::Yes, Reply::Yes, Reply::No, Reply::Cancel};
    const QString question = Tr("Apakah anda ingin menampilkan laporan tersebut di layar monitor ?",
                                "Do you want to preview the report ?");
    switch (BoxAskEx(owner, "Preview?", question, BoxButtons::YesNoCancel, kPresets[mode])) {
        case Reply::Yes: return kReportPreviewed;
        case Reply::No: return kReportPrinted;
        default: return kReportCancelled;
    }
}

QString OutputFailedText(ReportResult destination, const Failure& reason) {
    const QString failed = destination == kReportPrinted
                               ? "System failed sending document to printer, Please Try Again !"
                               : "System failed opening document for preview, Please Try Again !";
    return failed + "\r\n" + WithWhatToDo(reason.text, reason) + CallStack(2);
}

void BoxOutputFailed(QWidget* owner, ReportResult destination, const Failure& reason,
                     const QString& heading) {
    BoxError(owner, heading + OutputFailedText(destination, reason));
    EndIfIndexDamaged(reason);
}

void EndIfIndexDamaged(const Failure& reason) {
    if (table::IsIndexDamage(reason))
        RebuildIndexAtNextStart(reason.path);
}

Result<report::Content> ReadReport(QWidget* owner, report::Job& job, const QString& message) {
    if (message.isEmpty())
        return job.Read();

    std::unique_ptr<ProgressNote> note;
    auto due = sys::TheClock().Ticks() + kPatience;
    return job.Read([&] {
        if (sys::TheClock().Ticks() < due)
            return;
        if (!note) {
            note = TheUser().ShowProgress(owner);
            note->SetText(job.caption + "\r\n" + message);
        }
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        due = sys::TheClock().Ticks() + kRepaintInterval;
    });
}

report::PreviewOptions StandardPreviewOptions() {
    return {.showFailure =
                [](QWidget* owner, const Failure& failure) {
                    BoxError(owner, WithWhatToDo(failure.text, failure));
                    EndIfIndexDamaged(failure);
                },
            .exportTo = ExportReport};
}

report::Preview* OpenPreview(QWidget* owner, const report::Job& job, report::Content content,
                             const report::PreviewOptions& options) {
    report::Preview* preview = report::Preview::Open(owner, job, std::move(content), options);
    preview->setWindowIcon(NamedIcon("Icon_CRPE"));
    return preview;
}

Status OutputWithRepeats(const std::function<Status()>& output) {
    for (int attempt = 1;; ++attempt) {
        const Status outcome = output();
        if (outcome || outcome.Error().kind != Failure::Missing || attempt == kOutputAttempts)
            return outcome;
    }
}

Status OutputReport(QWidget* owner, report::Job& job, const OutputRequest& request) {
    Result<report::Content> content = ReadReport(owner, job, request.progressMessage);
    VU_TRY(content);
    if (request.destination == kReportPrinted)
        return job.Print(*content, request.copies);
    OpenPreview(owner, job, *std::move(content), request.preview);
    return {};
}

bool ExportReport(QWidget* owner, report::Job& job, const report::Content& content) {
    const QString caption = Tr("Export Laporan", "Export Report");
    QString path =
        TheUser().AskPath({FileRequest::Save, owner, caption, sys::BaseNameOf(job.layout.path) + ".xlsx",
                           "Excel (*.xlsx);;PDF (*.pdf)"});
    if (path.isEmpty())
        return false;
    if (!path.endsWith(".xlsx", Qt::CaseInsensitive) && !path.endsWith(".pdf", Qt::CaseInsensitive)) {
        // The dialog has asked only about the name as it was typed.
        path += ".xlsx";
        if (VOFile(path) &&
            !BoxAsk(owner, caption, Tr("Timpa file ", "Replace file ") + sys::Shown(path) + " ?"))
            return false;
    }

    const Status written = [&] {
        const WaitPointer waiting;
        return job.Export(content, path);
    }();
    if (!written)
        BoxError(owner, Tr("Gagal membuat file : ", "Failed creating file : ") + sys::Shown(path) + "\r\n" +
                            written.Error().text);
    return bool(written);
}
