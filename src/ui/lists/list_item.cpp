#include "ui/lists/list_item.h"

#include "foundation/boxes.h"
#include "foundation/numbers.h"

namespace {

constexpr int kByte = 0xFF;

int ColorNumber(int red, std::optional<int> green, int blue) {
    if (red == kNoColor || !green) {
        return red;
    }
    return (red & kByte) | (*green & kByte) << 8 | (blue & kByte) << 16;
}

} // namespace

int ColorNumber(const QColor& color) {
    return color.isValid() ? ColorNumber(color.red(), color.green(), color.blue()) : kNoColor;
}

QColor ColorOfNumber(int number) {
    return number == kNoColor ? QColor() : QColor(number & kByte, number >> 8 & kByte, number >> 16 & kByte);
}

QString CellText(const Value& value) {
    if (value.IsNumber()) {
        return VOSetOutput(value.AsNumber());
    }
    return value.IsDate() && value.IsEmpty() ? QString() : value.ToText();
}

ListViewItem::ListViewItem(std::initializer_list<std::pair<QString, Value>> values) {
    for (const auto& [column, value] : values) {
        SetValue(value, column);
    }
}

QString ListViewItem::GetText(const QString& column) const {
    const auto text = texts_.find(column.toUpper());
    return text != texts_.end() ? *text : CellText(GetValue(column));
}

void ListViewItem::SetValueText(const Value& value, const QString& column) {
    if (column.isEmpty()) {
        BoxError(nullptr, "You don't give a symbol column name !");
        return;
    }
    SetValue(value, column);
    SetText(value.ToText(), column);
}

void ListViewItem::TextColorRGB(int red, std::optional<int> green, int blue) {
    SetValue(ColorNumber(red, green, blue), kLVItemTextColor);
}

void ListViewItem::BkColorRGB(int red, std::optional<int> green, int blue) {
    SetValue(ColorNumber(red, green, blue), kLVItemBkColor);
}
