#include "platform/report/printer_mode.h"

#include <QPrinter>

namespace report {
namespace {

// The stored codes.
enum { kPortrait = 1, kLandscape = 2 };
enum { kMonochrome = 1 };
enum { kLongEdge = 2, kShortEdge = 3 };
enum { kFirstSource = 1, kLastSource = 11 }; // in the order of QPrinter::PaperSource
enum { kCustomPaper = 256 };

constexpr double kTenths = 10;

qint16 TenthsOf(double millimetres) {
    return qint16(std::min<int>(qRound(millimetres * kTenths), std::numeric_limits<qint16>::max()));
}

} // namespace

Paper PrinterMode::Override(Paper paper) const {
    if ((fields & kPaperSize) && QPageSize::id(paperSize) != QPageSize::Custom)
        paper.size = QPageSize(QPageSize::id(paperSize));
    if ((fields & kPaperWidth) && (fields & kPaperLength) && paperWidth > 0 && paperLength > 0)
        paper.size = QPageSize(QSizeF(paperWidth, paperLength) / kTenths, QPageSize::Millimeter, formName);
    if (fields & kOrientation)
        paper.orientation = orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return paper;
}

void PrinterMode::SetPaper(const Paper& paper) {
    const int code = paper.size.windowsId();
    const bool is_standard = QPageSize::id(code) != QPageSize::Custom;
    const QSizeF extent = paper.size.size(QPageSize::Millimeter);
    fields |= kOrientation | kPaperSize | kPaperWidth | kPaperLength;
    if (is_standard)
        fields &= ~(kPaperWidth | kPaperLength);
    formName = paper.size.name();
    orientation = paper.orientation == QPageLayout::Landscape ? kLandscape : kPortrait;
    paperSize = qint16(is_standard ? code : kCustomPaper);
    paperWidth = TenthsOf(extent.width());
    paperLength = TenthsOf(extent.height());
}

void PrinterMode::ApplyTo(QPrinter& printer) const {
    if ((fields & kDefaultSource) && defaultSource >= kFirstSource && defaultSource <= kLastSource)
        printer.setPaperSource(QPrinter::PaperSource(defaultSource - kFirstSource));
    // A quality below zero is a grade, not dots per inch.
    if ((fields & kPrintQuality) && printQuality > 0)
        printer.setResolution(printQuality);
    if (fields & kColor)
        printer.setColorMode(color == kMonochrome ? QPrinter::GrayScale : QPrinter::Color);
    if (fields & kDuplex) {
        printer.setDuplex(duplex == kLongEdge    ? QPrinter::DuplexLongSide
                          : duplex == kShortEdge ? QPrinter::DuplexShortSide
                                                 : QPrinter::DuplexNone);
    }
    if (fields & kCollate)
        printer.setCollateCopies(collate != 0);
}

} // namespace report
