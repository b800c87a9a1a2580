#pragma once

#include <QPrinterInfo>

#include "platform/report/language.h"
#include "platform/report/printer_mode.h"
#include "platform/runtime/result.h"

class QPainter;
class QPrinter;
class QWidget;

namespace report {

struct Document;

/// The folder in which "Printouts" writes its PDF files.
QString PrintoutsFolder();

/// A printer with its settings. On a machine that has no printer at all, the one device is "Printouts":
/// it writes PDF files into the folder of that name under the program folder.
class PrintingDevice {
public:
    /// "device,driver,port", of which the first finds the printer. Empty for the default printer.
    explicit PrintingDevice(const QString& text = {});

    /// The devices to choose from; never empty.
    static QStringList Names();

    /// Whether the printer existed when this was made.
    bool IsValid() const { return !info_.isNull() || WritesFiles(); }
    bool WritesFiles() const;
    /// None of the three is empty, unless the print server did not answer.
    QString Device() const { return name_; }
    QString Driver() const;
    QString Port() const;

    /// Starts with the printer's own paper, which for "Printouts" is an 80 mm roll.
    PrinterMode& GetDevMode() { return mode_; }
    const PrinterMode& GetDevMode() const { return mode_; }
    QList<QPageSize> PaperSizes() const;
    /// The paper of the settings, with the edges that this printer cannot reach on it.
    Paper ChosenPaper() const;

    /// Lets the user choose a printer and its paper. Cancelling changes nothing and gives false.
    bool Setup(QWidget* owner, Language language);

    /// Without a dialog. Missing when there is no such printer, Io when it or its server refuses the job.
    Status Print(const Document& document, const QString& title, int copies) const;

private:
    Status Spool(const Document& document, const QString& title, int copies) const;
    /// Ends the painting of a job, with the spooler's answer, which Qt does not look at.
    Status EndJob(QPainter& painter, QPrinter& printer) const;

    QString name_;
    Status server_; ///< whether the print server answered when this was made
    QPrinterInfo info_;
    PrinterMode mode_;
};

} // namespace report
