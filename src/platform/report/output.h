#pragma once

#include "platform/report/document.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace report {

/// Ends the painter's output.
Status EndPainting(QPainter& painter);

/// Gives the device the document's page size, and paints all pages that many times over. The painting
/// ends with `end`, which a device may need to give its own answer.
Status PaintPages(const Document& document, QPagedPaintDevice& device, int copies = 1,
                  const std::function<Status(QPainter&)>& end = EndPainting);

// These leave an older file as it was when they fail.

Status SavePdf(const Document& document, const QString& path, const QString& title, int copies = 1);
/// The page header once, then a row for each line of the body, with a column for each of its cells.
Status SaveWorkbook(const Content& content, const QString& path, const QString& title);

} // namespace report
