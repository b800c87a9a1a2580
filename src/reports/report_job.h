#pragma once

#include "reports/report_object.h"

/// One print job, step by step: ReportFile opens it, the setters prepare it, and PrintTo sends it out and
/// closes it. Without a job a method does nothing, or gives its failure value.
class ReportJob : public ReportObject {
public:
    explicit ReportJob(QObject* owner = nullptr);
    ~ReportJob() override { ReportJob::Destroy(); }

    /// Closes the open job's preview, then the job.
    virtual void Destroy();

    /// A missing file shows a box and changes nothing; a layout that does not load shows one and leaves no
    /// job. Returns the trimmed path.
    QString ReportFile(const QString& path);
    /// Null while there is none.
    report::Job* PrintJob() { return job_ ? &*job_ : nullptr; }
    /// A preview stays on screen. An override may refuse.
    virtual bool ClosePrintJob();
    /// Gives up after 51 refusals.
    virtual bool ClosePrintJobEx();
    /// Closes the open job's preview.
    void CloseWindow();
    /// Whether the open job's preview shows its tools.
    void ShowPrintControls(bool shown);

    /// Re-points the open job's tables, and no later job's. The folder ends in a separator.
    QString DBLocation(const QString& folder);
    virtual bool AssignDBLocation();
    void AssignDBLocationEx(report::Report& report, const QString& subreport = {});
    bool VerifyDatabase(bool show_message = true);

    /// Shows a box when the new selection does not compile.
    bool SelectionFormulaEx(const QString& condition) override;
    virtual bool GetFormulas2Array();
    /// As GetFormulas2Array last found them.
    const std::vector<report::NamedFormula>& Formulas() const { return formulas_; }
    /// False without a word when the report has no such formula, and after a box when it does not compile.
    virtual bool SetFormula(const QString& name, const QString& text);
    // An empty `subreport` means the main report. A refusal shows a box.
    virtual bool SetParameterCurrentValue(const QString& name, const QString& subreport, const Value& value);
    virtual bool SetParameterDefaultValue(const QString& name, const QString& subreport, int index,
                                          const Value& value);

    struct StoredDevice {
        bool allFound = false;
        QString device, driver, port;
    };
    /// Fills `mode` from the stored settings, a missing one with 0.
    StoredDevice PrinterDevModeSave(report::PrinterMode& mode) const;

    /// The first output of this object verifies the report; a job that fails there stays open.
    ReportResult PrintTo(int mode) override;

    /// Shows the job's last error under the remark.
    void ErrorShow(const QString& remark = {});
    /// The same over the remark, and ends the program.
    void ErrorOccurEx(const QString& remark = {});

protected:
    /// Whether the preview lies inside the owner, where it has no close button.
    virtual bool IsPrintToEx() const { return false; }
    /// Shows the preview, here as a window of its own. It deletes itself when it is closed.
    virtual report::Preview* PrintToEx(report::Content content, const report::PreviewOptions& options);
    /// After the output, failed or not.
    virtual void PrintToEnd() { ClosePrintJobEx(); }

private:
    bool Output(ReportResult destination);
    void ShowPreview(report::Content content);

    QPointer<report::Preview> preview_;
    QString folder_;
    std::vector<report::NamedFormula> formulas_;
    bool verified_ = false, shows_tools_ = true;
};

QString VOPEGetSelectionFormula(const report::Job& job);
/// An index just past the last adds a default value.
bool VOPESetParameterDefaultValue(report::Job& job, const QString& name, const QString& subreport, int index,
                                  const Value& value);
