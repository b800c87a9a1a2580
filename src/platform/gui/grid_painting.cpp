// How a grid's cells and lines are painted.

#include <QHeaderView>
#include <QPainter>

#include "platform/gui/font.h"
#include "platform/gui/grid_model.h"
#include "platform/gui/grid_view.h"

namespace gui {
namespace {

QColor Or(const QColor& color, const QColor& fallback) {
    return color.isValid() ? color : fallback;
}

QColor Blend(const QColor& over, const QColor& under, int percent_under) {
    const auto mix = [=](int a, int b) { return a + (b - a) * percent_under / 100; };
    return {mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue())};
}

Qt::Alignment AlignmentOf(const Value& value, Qt::Alignment wanted) {
    if (!(wanted & Qt::AlignHorizontal_Mask)) {
        wanted |= value.IsNumber() ? Qt::AlignRight : value.IsText() ? Qt::AlignLeft : Qt::AlignHCenter;
    }
    return wanted & Qt::AlignVertical_Mask ? wanted : wanted | Qt::AlignVCenter;
}

void PaintLines(QPainter& painter, const QRect& cell, const GridLines& lines) {
    if (!lines.color.isValid()) {
        return;
    }
    if (lines.raised) {
        painter.setPen(Qt::white);
        painter.drawLine(cell.topLeft(), cell.topRight());
        painter.drawLine(cell.topLeft(), cell.bottomLeft());
    }
    painter.setPen(lines.color);
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
}

void PaintCheckBox(QPainter& painter, const QRect& cell, bool checked, const QWidget& grid) {
    const int side = grid.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    QStyleOptionButton box;
    box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, cell);
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    grid.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
}

/// A number is never cut short: it gets a smaller font, and asterisks if not even that fits.
void PaintText(QPainter& painter, const QRect& room, const QString& text, bool is_number,
               Qt::Alignment align) {
    if (!is_number) {
        painter.drawText(room, align, painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
        return;
    }
    painter.setFont(FitFont(painter.font(), text, room.size()));
    const bool fits = painter.fontMetrics().horizontalAdvance(text) <= room.width();
    painter.drawText(room, align, fits ? text : QString(text.size(), u'*'));
}

} // namespace

GridDelegate::GridDelegate(GridView& grid) : QItemDelegate(&grid), grid_(grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const int row = index.row() + 1;
    if (row > grid_.LastRecNo()) {
        return; // gone while the server's notification is suspended
    }
    const DataColumn& column = grid_.model_->Column(index.column());
    const Value value = CellValue({*grid_.server_, row}, column);
    const auto [foreground, background] = grid_.ColorsOf(row, column);

    painter->save();
    painter->fillRect(option.rect, background);
    if (value.IsLogic() && grid_.ViewLogicAs == GridView::LogicView::CheckBox) {
        PaintCheckBox(*painter, option.rect, value.AsLogic(), grid_);
    } else {
        painter->setPen(foreground);
        painter->setFont(grid_.font());
        PaintText(*painter, option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0),
                  FormatCell(value, column), value.IsNumber(),
                  AlignmentOf(value, column.alignment ? column.alignment : grid_.column_alignment_));
    }
    PaintLines(*painter, option.rect, column.grid.value_or(grid_.Grid));
    painter->restore();
}

GridView::CellColors GridView::ColorsOf(int row, const DataColumn& column) const {
    const QPalette& colors = palette();
    if (column.grid.value_or(Grid).raised) {
        return {colors.color(QPalette::ButtonText), colors.color(QPalette::Button)};
    }
    static const ColorCondition kNone;
    const auto found = std::ranges::find_if(ColorConditions, [&](const ColorCondition& condition) {
        return condition.holds({*server_, row});
    });
    const ColorCondition& rule = found == ColorConditions.end() ? kNone : *found;
    const CellColors plain{Or(rule.foreground, colors.color(QPalette::Text)),
                           Or(rule.background, colors.color(QPalette::Base))};

    const bool active = hasFocus() || editor_;
    const bool current =
        row == CurrentRow() && current_column_ && (!MarksCell() || &column == current_column_);
    if (!current || (!active && !inactive_selection_)) {
        return plain;
    }
    CellColors mark = active ? CellColors() : *inactive_selection_;
    mark.foreground = Or(mark.foreground, colors.color(QPalette::Active, QPalette::HighlightedText));
    mark.background = Or(mark.background, colors.color(QPalette::Active, QPalette::Highlight));
    return {Or(rule.selectedForeground, mark.foreground),
            Blend(Or(rule.selectedBackground, mark.background), plain.background, AlphaBlendRatio)};
}

void GridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!GridInEmptyArea) {
        return;
    }
    QPainter painter(viewport());
    const int height = verticalHeader()->defaultSectionSize();
    const int first_top = model_->rowCount() ? rowViewportPosition(model_->rowCount() - 1) + height : 0;
    for (int section = 0; section < model_->columnCount(); ++section) {
        if (isColumnHidden(section)) {
            continue;
        }
        for (int top = first_top; top < viewport()->height(); top += height) {
            PaintLines(painter, {columnViewportPosition(section), top, columnWidth(section), height}, Grid);
        }
    }
}

} // namespace gui
