#include "platform/gui/grid_column.h"

namespace gui {

DataColumn AutoNumberColumn(const QString& name, const QString& caption, int width, const QString& suffix) {
    return {.name = name,
            .caption = caption,
            .width = width,
            .alignment = Qt::AlignRight,
            .selectable = false,
            .grid = kRaisedCells,
            .computed = [suffix](const ServerRow& row) { return QString::number(row.number) + suffix; }};
}

} // namespace gui
