#pragma once

#include <QColor>
#include <functional>
#include <optional>

#include "platform/gui/grid_server.h"

namespace gui {

/// Numbers to the right, dates and logic values in the middle, texts to the left.
inline constexpr Qt::Alignment kAlignByType = Qt::AlignVCenter;

struct GridLines {
    QColor color;        ///< invalid: no lines
    bool raised = false; ///< the cells look like captions
};

inline const GridLines kRaisedCells{Qt::darkGray, true};

/// A column of a grid. After a change, call the grid's Recalculate.
struct DataColumn {
    QString name; ///< that of its field, and the one under which its layout is stored
    QString caption = {};
    std::optional<int> width = {}; ///< in pixels, 0 to hide it; without one, what the field needs
    Qt::Alignment alignment = {};  ///< without one, the grid's
    QString picture = {};          ///< a number without one is grouped and has its field's decimals
    bool selectable = true;        ///< can hold the current cell
    bool editable = true;          ///< in a grid that is
    std::optional<GridLines> grid = {};
    /// Makes it a column without a field, which cannot be edited or sorted.
    std::function<Value(const ServerRow&)> computed = {};
};

/// Shows each row's position, followed by the suffix.
DataColumn AutoNumberColumn(const QString& name, const QString& caption, int width,
                            const QString& suffix = {});

/// The colours of the rows for which a test holds. An invalid colour stays the grid's own.
struct ColorCondition {
    std::function<bool(const ServerRow&)> holds;
    QColor foreground, background;
    QColor selectedForeground = {}, selectedBackground = {};
};

/// Runs on a key with exactly these of Shift, Ctrl and Alt, unless a cell is being edited.
struct KeyCommand {
    Qt::Key key;               ///< Key_Return stands for both Enter keys
    std::function<bool()> run; ///< true lets the grid handle the key as usual
    Qt::KeyboardModifiers held = {};
};

} // namespace gui
