#include "platform/report/output.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "platform/system/files.h"
#include "platform/system/workbook.h"

namespace report {
namespace {

void AddRows(const std::vector<FilledLine>& lines, sys::Workbook& workbook) {
    using Style = sys::Workbook::Style;
    for (const FilledLine& line : lines) {
        if (line.cells.empty())
            continue;
        std::vector<Value> row;
        for (const FilledCell& cell : line.cells) {
            // The sheet is all one page.
            const QString text = QString(cell.text).replace(kPageMark, '1').replace(kPageCountMark, '1');
            row.push_back(cell.value.IsText() ? text : cell.value);
        }
        workbook.AddRow(row, std::ranges::all_of(line.cells, &FilledCell::bold) ? Style::Bold : Style::Plain);
    }
}

} // namespace

Status EndPainting(QPainter& painter) {
    return painter.end() ? Status() : Failure{Failure::Io, "The output could not be finished"};
}

Status PaintPages(const Document& document, QPagedPaintDevice& device, int copies,
                  const std::function<Status(QPainter&)>& end) {
    const QSize points = document.pageSize / kTwipsPerPoint;
    const bool turned = document.orientation == QPageLayout::Landscape;
    device.setPageSize(QPageSize(turned ? points.transposed() : points, {}, QPageSize::ExactMatch));
    device.setPageOrientation(document.orientation);
    device.setPageMargins({});

    QPainter painter;
    if (!painter.begin(&device))
        return Failure{Failure::Io, "The output could not be started"};
    painter.scale(double(device.logicalDpiX()) / kTwipsPerInch, double(device.logicalDpiY()) / kTwipsPerInch);
    const int pages = int(document.pages.size());
    for (int sheet = 0; sheet < pages * copies; ++sheet) {
        if (sheet > 0 && !device.newPage())
            return Failure{Failure::Io, "The output stopped after page " + QString::number(sheet)};
        document.Paint(sheet % pages, painter);
    }
    return end(painter);
}

Status SavePdf(const Document& document, const QString& path, const QString& title, int copies) {
    QBuffer pdf;
    pdf.open(QBuffer::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(title);
    VU_TRY(PaintPages(document, writer, copies));
    return sys::ReplaceFile(path, pdf.data());
}

Status SaveWorkbook(const Content& content, const QString& path, const QString& title) {
    sys::Workbook workbook(title);
    AddRows(content.pageHeader, workbook);
    AddRows(content.body, workbook);
    return workbook.Save(path);
}

} // namespace report
