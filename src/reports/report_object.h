#pragma once

#include <QPointer>

#include "reports/report_output.h"

/// Mixed into an owner window that narrows the reports it prints.
class SelectionFormulaOwner {
public:
    /// A further condition on the report's rows; empty for none.
    virtual QString CRPESelectionFormula(const QString& report_file) = 0;

protected:
    ~SelectionFormulaOwner() = default;
};

/// What the objects that hold one open report share: the owner, the switches, the selection and the report's
/// stored print settings.
class ReportObject {
public:
    virtual ~ReportObject() = default;
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    /// It owns the boxes, the dialogs and the preview.
    QWidget* Owner() const { return owner_; }
    /// Anything but a window ends the program.
    void Owner(QObject* owner);

    /// The preview's caption.
    QString ReportTitle() const { return title_; }
    void ReportTitle(const QString& title) { title_ = title; }
    void HasGroupTree(bool shown) { has_group_tree_ = shown; }
    void HasPrintButton(bool offered) { has_print_button_ = offered; }
    /// Whether a note tells of a long wait. On from the start.
    void EnableProgressDialog(bool enabled) { shows_progress_ = enabled; }
    /// "Check the registry": the stored print-to mode holds over the given one. On from the start.
    void CekRegistry(bool use) { use_registry_ = use; }

    virtual ReportResult PrintTo(int mode) = 0;
    virtual ReportResult Print() { return PrintTo(kToPrinter); }
    virtual ReportResult Preview() { return PrintTo(kToPreview); }

    /// Adds the condition of an owner that is a SelectionFormulaOwner.
    virtual bool SelectionFormula();
    /// Selection A and condition B give "(A) and B".
    virtual bool SelectionFormulaEx(const QString& condition);
    /// 1 to 7: application, title, subject, author, keywords, comments, template. Otherwise "###".
    virtual QString GetReportSummaryInfo(int which) const;

    /// From now on the stored settings are those of this report file. Returns the trimmed path.
    QString ReportFileRegistry(const QString& path);
    QString RegistryKey() const;
    /// Applies the stored margins, and the stored printer and paper if that printer still exists.
    bool PrinterSelection();
    /// Offers to forget the stored settings; else asks for printer, margins, copies and mode, and stores
    /// them.
    void PrinterSetup();
    /// Forgets the stored settings, and tells how that went.
    void ResetRegistryValue();

    /// Shows the text and the call stack, and ends the program.
    virtual void ErrorOccur(const QString& text);

protected:
    ReportObject(QObject* owner, Bilingual reset_question);

    /// What the mode comes to after the stored setting and the question.
    ReportResult Destination(int mode) const;
    /// Names the report in the error log and on its output, and adds the owner's condition.
    bool BeginOutput();
    /// Requires an open report.
    Result<report::Content> Read();

    QPointer<QWidget> owner_;
    std::optional<report::Job> job_; ///< while a report is open
    QString file_, title_;
    bool has_group_tree_ = false, has_print_button_ = true;

private:
    void EditPageSettings(const QString& key);

    const Bilingual reset_question_;
    QString registry_file_;
    bool shows_progress_ = true, use_registry_ = true;
};
