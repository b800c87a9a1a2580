#include "ui/controls/list_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ui/controls/remembered_default.h"
#include "ui/framework/window.h"

namespace {

constexpr int kUsualTabStop = 32;
constexpr int kTextIndent = 3;

qreal UnitsToPixels(int units) {
    return gui::ToPixels({.width = units}).width();
}

} // namespace

class ListBox::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(ListBox& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {1, list_.item_height_ > 0 ? list_.item_height_ : option.fontMetrics.height() + 2};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool highlighted = list_.IsHighlighted(option.state);
        if (highlighted) {
            painter->fillRect(option.rect, option.palette.highlight());
        }
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        list_.DrawItem(*painter, option.rect, index.row());
        painter->restore();
        if (option.state & QStyle::State_HasFocus) {
            list_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, &list_);
        }
    }

private:
    const ListBox& list_;
};

ListBox::ListBox(QWidget* parent) : Lockable(parent), ValueList(*this, *model()) {
    setItemDelegate(new Delegate(*this));
}

// Items

int ListBox::InsertRow(int at, const QString& text) {
    auto* added = new QListWidgetItem(text.isEmpty() ? " " : text);
    insertItem(at, added);
    return row(added);
}

bool ListBox::DeleteItem(int position) {
    PostChanged();
    const QSignalBlocker quiet(this);
    return ValueList::DeleteItem(position);
}

void ListBox::Clear() {
    PostChanged();
    ValueList::Clear();
}

void ListBox::PostChanged() {
    QMetaObject::invokeMethod(this, &ListBox::Changed, Qt::QueuedConnection);
}

// Selection

int ListBox::ReadCurrent() const {
    // Qt makes an item current, without selecting it, when the list gets the focus.
    return currentItem() && currentItem()->isSelected() ? currentRow() + 1 : FirstSelected();
}

void ListBox::WriteCurrent(int row) {
    const QSignalBlocker quiet(this); // the window would take it for a pick by the user
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void ListBox::WriteValue(const ::Value& value) {
    Choose(value);
    MEvent_SelChange();
}

int ListBox::ValueDefault() const {
    return StoredDefault(*this, GetValue(false));
}

int ListBox::FirstSelected() const {
    const QModelIndexList selected = selectedIndexes();
    return selected.isEmpty() ? 0 : std::min_element(selected.begin(), selected.end())->row() + 1;
}

bool ListBox::SelectItemNo(int position) {
    QListWidgetItem* wanted = item(position - 1);
    if (!wanted || selectionMode() == SingleSelection) {
        return false;
    }
    const QSignalBlocker quiet(this);
    wanted->setSelected(true);
    return true;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    const bool right = event->button() == Qt::RightButton;
    if (const QModelIndex under = indexAt(event->pos()); right && under.isValid()) {
        CurrentItemNo(under.row() + 1);
    }
    if (Window* owner = Owner(); owner && (right || event->button() == Qt::LeftButton)) {
        owner->ListBoxMouseButtonDown(*this, event->button());
    }
    if (event->button() == Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
    }
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // The context menu is about the selected item.
    if (lost_focus_no_selection_ && event->reason() != Qt::PopupFocusReason) {
        CurrentItemNo(0);
    }
}

// Painting

void ListBox::SetItemHeight(int height) {
    item_height_ = height;
    doItemsLayout();
}

void ListBox::AssignTabs(const QList<int>& stops) {
    tab_stops_ = stops;
    viewport()->update();
}

void ListBox::DrawItem(QPainter& painter, const QRect& rectangle, int row) const {
    QTextOption format(Qt::AlignVCenter);
    format.setWrapMode(QTextOption::NoWrap);
    format.setTabStopDistance(UnitsToPixels(tab_stops_.size() == 1 ? tab_stops_.front() : kUsualTabStop));
    QList<qreal> stops;
    for (const int units : tab_stops_) {
        stops << UnitsToPixels(units);
    }
    format.setTabArray(stops);
    painter.drawText(rectangle.adjusted(kTextIndent, 0, 0, 0), item(row)->text(), format);
}
