#pragma once

#include <QMargins>
#include <QPageLayout>

namespace report {

/// What a report is printed on.
struct Paper {
    QPageSize size{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// The edges that the printer says it cannot reach, in twips.
    QMargins unprintable;

    static QPageSize Roll(int millimetres);

    /// Narrow paper is a roll: it is never turned, and its one page is as long as the content.
    bool IsRoll() const;
    /// In twips, as turned.
    QSize Extent() const;
    /// The margins, widened to what can be printed and narrowed so that a third of the paper stays free.
    QMargins Fit(QMargins wanted) const;
};

} // namespace report
