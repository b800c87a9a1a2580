#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <optional>
#include <vector>

#include "platform/runtime/value.h"

// The names of the values that a list gives a meaning. The record number's is kRecNoKey (data/position.h).
inline const QString kNoCounter = "NOCOUNTER";               ///< the count of rows when this one came
inline const QString kLVRowNo = "LVROWNO";                   ///< "1.", "2." while numbering is on
inline const QString kLVItemTextColor = "LVITEMTEXTCOLOR";   ///< a colour number
inline const QString kLVItemBkColor = "LVITEMBKCOLOR";       ///< a colour number
inline const QString kLVNotAllowDelete = "LVNOTALLOWDELETE"; ///< true keeps the row from being deleted
/// In the place of a column's name: the row's position.
inline const QString kListViewItemIndex = "LISTVIEWITEMINDEX";

/// The state images of a list with check boxes.
inline constexpr int kUnchecked = 1, kChecked = 2;

/// A colour number is 0xBBGGRR, or this for none, which is the invalid QColor.
inline constexpr int kNoColor = -1;
int ColorNumber(const QColor& color);
QColor ColorOfNumber(int number);

/// How the cells of a row or of a column are painted. What is unset is left to the list.
struct CellLook {
    QColor text, background;
    std::optional<QFont> font;
};

/// A row on its way into a list, or a copy of one. The case of the names does not matter.
class ListViewItem {
public:
    ListViewItem() = default;
    ListViewItem(std::initializer_list<std::pair<QString, Value>> values);

    /// Nil when there is none.
    Value GetValue(const QString& column) const { return values_.value(column.toUpper()); }
    void SetValue(const Value& value, const QString& column) { values_.insert(column.toUpper(), value); }
    /// What the cell shows: the text given, or else its value's.
    QString GetText(const QString& column) const;
    void SetText(const QString& text, const QString& column) { texts_.insert(column.toUpper(), text); }
    /// Sets both. An empty name is reported.
    void SetValueText(const Value& value, const QString& column);

    /// Three components, or one whole colour number.
    void TextColorRGB(int red, std::optional<int> green = {}, int blue = 0);
    void BkColorRGB(int red, std::optional<int> green = {}, int blue = 0);

    int ItemIndex = 0; ///< from 1
    int ImageIndex = 0, OverlayImageIndex = 0, StateImageIndex = 0;
    bool Disabled = false, Selected = false, Focused = false;

private:
    friend class ListView;

    QHash<QString, Value> values_;
    QHash<QString, QString> texts_;
};

/// A row as the list keeps it.
struct ListRow {
    std::vector<Value> cells;      ///< one for each column, in their order
    QHash<QString, QString> texts; ///< by column name, where a cell shows something other than its value
    Value id = 0;
    int order_key = 0; ///< its place in the original order
    int image = 0, overlay_image = 0, state_image = 0;
    bool disabled = false;
    CellLook look;
};

/// A value as lists show it: numbers grouped by the current separators, the empty date as nothing.
QString CellText(const Value& value);
