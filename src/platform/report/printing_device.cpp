#include "platform/report/printing_device.h"

#include <QPrinter>
#include <QRegularExpression>

#include "platform/report/output.h"
#include "platform/report/printer_dialog.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/spooler.h"

namespace report {
namespace {

const QString kPrintouts = "Printouts";
constexpr int kWideRoll = 80, kNarrowRoll = 58;

Failure NoSuchPrinter(const QString& name) {
    return {Failure::Missing, "There is no printer \"" + name + '"'};
}

QString DefaultName() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? PrintingDevice::Names().first() : name;
}

/// "Printouts/2025-04-22 093015 Title.pdf", never a file that exists.
Status WritePrintout(const Document& document, QString title, int copies) {
    static const QRegularExpression kUnfitForName(R"([^\w -])");
    const QString folder = PrintoutsFolder();
    VU_TRY(sys::MakeFolders(folder));

    const QString time = sys::TheClock().Now().toString("yyyy-MM-dd hhmmss ");
    const QString stem = sys::JoinPath(folder, time + QString(title).remove(kUnfitForName).left(100));
    QString path = stem + ".pdf";
    for (int number = 2; sys::IsFile(path); ++number)
        path = stem + QString(" (%1).pdf").arg(number);
    return SavePdf(document, path, title, copies);
}

} // namespace

QString PrintoutsFolder() {
    return sys::JoinPath(sys::ProgramFolder(), kPrintouts);
}

PrintingDevice::PrintingDevice(const QString& text)
    : name_(text.section(',', 0, 0).trimmed()), server_(sys::PrintServerAnswers(name_)) {
    // Qt would wait for a silent printer far longer than a cashier; the job fails at once instead.
    if (server_) {
        if (name_.isEmpty())
            name_ = DefaultName();
        info_ = QPrinterInfo::printerInfo(name_);
    }

    Paper paper;
    if (WritesFiles())
        paper.size = Paper::Roll(kWideRoll);
    else if (info_.defaultPageSize().isValid())
        paper.size = info_.defaultPageSize();
    mode_.deviceName = name_;
    mode_.SetPaper(paper);
}

QStringList PrintingDevice::Names() {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    return printers.isEmpty() ? QStringList(kPrintouts) : printers;
}

bool PrintingDevice::WritesFiles() const {
    return server_ && info_.isNull() && name_ == kPrintouts;
}

QList<QPageSize> PrintingDevice::PaperSizes() const {
    if (const QList<QPageSize> sizes = info_.supportedPageSizes(); !sizes.isEmpty())
        return sizes;
    return {QPageSize::A4,    QPageSize::A5,          QPageSize::Letter,
            QPageSize::Legal, Paper::Roll(kWideRoll), Paper::Roll(kNarrowRoll)};
}

Paper PrintingDevice::ChosenPaper() const {
    Paper paper = mode_.Override({});
    if (!info_.isNull()) {
        QPrinter printer(info_);
        printer.setPageSize(paper.size);
        QPageLayout page = printer.pageLayout();
        page.setUnits(QPageLayout::Point);
        paper.unprintable = (page.minimumMargins() * kTwipsPerPoint).toMargins();
    }
    return paper;
}

bool PrintingDevice::Setup(QWidget* owner, Language language) {
    return AskForPrinter(owner, *this, PrinterQuestion::Setup, language);
}

Status PrintingDevice::Print(const Document& document, const QString& title, int copies) const {
    VU_TRY(server_);
    if (!IsValid())
        return NoSuchPrinter(name_);
    return WritesFiles() ? WritePrintout(document, title, copies) : Spool(document, title, copies);
}

Status PrintingDevice::Spool(const Document& document, const QString& title, int copies) const {
    QPrinter printer(info_, QPrinter::HighResolution);
    // For a printer that has gone since, Qt would quietly take another one.
    if (printer.printerName() != info_.printerName())
        return NoSuchPrinter(name_);
    mode_.ApplyTo(printer);
    printer.setFullPage(true);
    printer.setDocName(title);
    printer.setCopyCount(copies);
    return PaintPages(document, printer, 1, [&](QPainter& painter) { return EndJob(painter, printer); });
}

} // namespace report
