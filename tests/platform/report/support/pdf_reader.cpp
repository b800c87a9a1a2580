#include "tests/platform/report/support/pdf_reader.h"

#include <QXmlStreamReader>

#include "tests/platform/system/support/run_program.h"

Pdf ReadPdf(const QString& path) {
    Pdf pdf;
    for (const QString& line : QString::fromUtf8(OutputOf("pdftotext", {"-layout", path, "-"})).split('\n')) {
        if (!line.simplified().isEmpty())
            pdf.lines.append(line.simplified());
    }

    QXmlStreamReader boxes(OutputOf("pdftotext", {"-bbox", path, "-"}));
    const auto length = [&](const char* name) {
        return boxes.attributes().value(name).toDouble() * 25.4 / 72;
    };
    while (!boxes.atEnd()) {
        if (boxes.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (boxes.name() == u"page" && ++pdf.pages == 1)
            pdf.size = {length("width"), length("height")};
        if (boxes.name() == u"word" && pdf.pages == 1)
            pdf.ink |=
                QRectF(QPointF(length("xMin"), length("yMin")), QPointF(length("xMax"), length("yMax")));
    }
    return pdf;
}
