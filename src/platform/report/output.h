#pragma once

#include "platform/report/document.h"

class QPagedPaintDevice;

namespace report {

/// Gives the device the document's page size, and paints all pages that many times over.
Status PaintPages(const Document& document, QPagedPaintDevice& device, int copies = 1);

// These leave an older file as it was when they fail.

Status SavePdf(const Document& document, const QString& path, const QString& title, int copies = 1);
/// The page header once, then a row for each line of the body, with a column for each of its cells.
Status SaveWorkbook(const Content& content, const QString& path, const QString& title);

} // namespace report
