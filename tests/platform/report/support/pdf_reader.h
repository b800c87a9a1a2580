#pragma once

#include <QRectF>
#include <QStringList>

/// A PDF file as pdftotext reads it. Lengths are in millimetres.
struct Pdf {
    /// Of all pages, without the empty ones; runs of blanks are one blank.
    QStringList lines;
    int pages = 0;
    /// Of the first page: its size, and the box around all its words.
    QSizeF size;
    QRectF ink;

    QString Text() const { return lines.join('\n'); }
};

Pdf ReadPdf(const QString& path);
