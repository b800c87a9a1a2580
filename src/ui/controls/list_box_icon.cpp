#include "ui/controls/list_box_icon.h"

#include <QPainter>

#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/quit.h"
#include "ui/framework/window.h"

namespace {

constexpr int kIconMargin = 2;

} // namespace

ListBoxIcon::ListBoxIcon(QWidget* parent) : ListBox(parent) {
    SetItemHeight(IconHeight + 2 * kIconMargin);
}

void ListBoxIcon::AddItem(const QString& text, int position, const ::Value& value, int image,
                          const std::optional<QFont>& font) {
    // Looked up now, because no box may open while the list is painting.
    const QIcon icon = ImageHandle(no_icon_ ? 0 : image);
    QListWidgetItem* added = item(ListBox::AddItem(text, position, value) - 1);
    added->setIcon(icon);
    if (font) {
        added->setFont(*font);
    }
}

void ListBoxIcon::FillUsingEx(const ListItems& items) {
    Clear();
    for (const auto& [text, value] : items) {
        AddItem(text, 0, value);
    }
}

QIcon ListBoxIcon::ImageHandle(int image) const {
    if (image < 0 || image > GlobalImageList().ImageCount()) {
        const QString text =
            "ListBoxIcon: %1\r\nInvalid data input 'nImageIndex'='%2' IN _ListBoxIcon:ImageHandle()";
        BoxError(Owner(), text.arg(Name()).arg(image) + CallStack());
        VOQuit();
    }
    return GlobalImageList().Image(image);
}

void ListBoxIcon::NoIcon(bool no_icon) {
    IconWidth = IconHeight = 0;
    no_icon_ = no_icon;
}

void ListBoxIcon::SetTabs(const QList<int>& positions) {
    aSetColumnTabs = positions;
    viewport()->update();
}

void ListBoxIcon::AutoSetTabs(int start, int step, int count) {
    QList<int> positions{start};
    while (positions.size() < count) {
        positions << positions.last() + step;
    }
    SetTabs(positions);
}

void ListBoxIcon::ShowTabs(int count) {
    QString ruler = "T";
    for (int column = 1; column <= count; ++column) {
        ruler += '\t' + QString::number(column % 10);
    }
    AddItem(ruler, 0, 0);
}

int ListBoxIcon::ColumnLeft(int column) const {
    constexpr int kAfterIcon = 9, kWithoutIcon = 3, kUsualWidth = 25;
    if (column == 1) {
        return IconWidth > 0 ? IconWidth + kAfterIcon : kWithoutIcon;
    }
    return aSetColumnTabs.value(column - 2, column * kUsualWidth);
}

void ListBoxIcon::ProcessKeyDown(const QKeyEvent& key) {
    const int step = key.key() == Qt::Key_Down ? 1 : key.key() == Qt::Key_Up ? -1 : 0;
    if (const int wanted = currentRow() + step; item(wanted)) {
        setCurrentRow(wanted, QItemSelectionModel::NoUpdate);
    }
}

void ListBoxIcon::DrawItem(QPainter& painter, const QRect& rectangle, int row) const {
    const QListWidgetItem& shown = *item(row);
    if (const QIcon icon = shown.icon(); !icon.isNull() && IconWidth > 0) {
        const QRect place(rectangle.topLeft() + QPoint(kIconMargin, kIconMargin),
                          QSize(IconWidth, IconHeight));
        painter.fillRect(place, palette().base()); // a blue book would vanish in the selection
        icon.paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    painter.setFont(shown.font().resolve(painter.font()));
    int column = 0;
    for (const QString& text : shown.text().split('\t')) {
        QRect room = rectangle;
        room.setLeft(ColumnLeft(++column));
        painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

void LBGrouping::MEvent_SelChange() {
    if (LVGroupingLB) {
        LVGroupingLB->LBGroupSelect(Value());
    }
    ListBoxIcon::MEvent_SelChange();
}
