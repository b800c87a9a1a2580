#pragma once

#include <QLine>

#include "platform/report/paper.h"
#include "platform/report/typesetter.h"

class QPainter;

namespace report {

/// Positions are in twips from the corner of the paper.
struct Page {
    std::vector<Text> texts; ///< in reading order
    std::vector<QLine> rules;
};

/// Where an outermost group begins.
struct Bookmark {
    QString title;
    int page, top;
};

/// A report fitted to a paper. It has at least one page.
struct Document {
    QSize pageSize; ///< as turned
    QPageLayout::Orientation orientation;
    QString font;
    std::vector<Page> pages;
    std::vector<Bookmark> bookmarks;

    /// One unit of the painter is one twip.
    void Paint(int page, QPainter& painter) const;
};

Document Paginate(const Content& content, const PageSetup& setup, const Paper& paper);

} // namespace report
