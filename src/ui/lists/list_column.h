#pragma once

#include <functional>
#include <variant>

#include "ui/lists/list_item.h"

class ListView;

/// Alignment codes. Any other number also means right.
inline constexpr int kColumnLeft = 1, kColumnCenter = 2, kColumnRight = 3;

/// A column by its name, or by its position from 1.
using ColumnKey = std::variant<int, QString>;

/// A column of a list. A copy still sizes the column it was made from, for as long as the list lives.
class ListViewColumn {
public:
    /// Whether the first row goes before the second.
    using Order = std::function<bool(const ListRow&, const ListRow&)>;

    ListViewColumn(const QString& name, QString caption, int width, int alignment = kColumnLeft,
                   CellLook look = {});

    /// Null until it has been added to a list.
    ListView* Owner() const { return owner_; }
    /// 0 is hidden, and so is a column without a list.
    int WidthPixel() const;
    void WidthPixel(int pixels);
    /// Fits the cells and the caption.
    void AutoSize();

    QString NameSym; ///< in capitals
    QString Caption;
    int Width; ///< as declared, in letters "M"
    Qt::Alignment Alignment;
    CellLook Look;
    /// Where one is empty, the rows are sorted by their values.
    Order Ascending, Descending;

private:
    friend class ListView;
    friend class ListModel;

    ListView* owner_ = nullptr;
    int header_image_ = 0;
    bool header_image_right_ = false;
};

/// Where a list's layout is stored, below its registry key: one number for each column, under its name.
inline const QString kLVColumnWidths = "\\LVColumn";            ///< in pixels
inline const QString kLVColumnPositions = "\\LVColumnPosition"; ///< from 1
