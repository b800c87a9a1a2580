#include "ui/framework/drawn_menus.h"

#include <qdrawutil.h>
#include <QProxyStyle>

#include "platform/gui/tool_bar.h"
#include "ui/framework/images.h"

namespace {

// In pixels.
constexpr int kBoxSize = 20, kBoxLeft = 2, kHighlightGap = 6, kTextGap = 10;
/// The property that marks an item as drawn here.
constexpr char kOwnerDrawn[] = "ownerDrawn";

int CheckMarkWidth(const QWidget& menu) {
    return menu.style()->pixelMetric(QStyle::PM_IndicatorWidth);
}

QString KeyHintOf(const QAction& item) {
    return ShortCutConv(item.text().section(u'\t', 1));
}

bool IsOwnerDrawn(const QAction* item) {
    return item && item->property(kOwnerDrawn).toBool();
}

} // namespace

QString ShortCutConv(QString hint) {
    return hint.replace("ALT", "Alt").replace("CTRL", "Ctrl").replace("SHIFT", "Shift").replace("+", " + ");
}

/// Hands Qt's requests for the marked items to the menu.
class VOMenu::DrawingStyle : public QProxyStyle {
public:
    explicit DrawingStyle(VOMenu& menu) : QProxyStyle("Fusion"), menu_(menu) { setParent(&menu); }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* popup) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, popup);
        const auto* request = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || !request)
            return size;
        // The request names its item only by the caption.
        for (const QAction* item : popup->actions()) {
            if (!IsOwnerDrawn(item) || item->text() != request->text)
                continue;
            if (const auto measured = menu_.ODMeasureItem(*popup, *item))
                size = *measured + QSize(CheckMarkWidth(menu_) + kTextGap, 0);
        }
        return size;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* request = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const auto* popup = qobject_cast<const QMenu*>(widget);
        const QAction* item = request && popup ? popup->actionAt(request->rect.center()) : nullptr;
        if (element == CE_MenuItem && IsOwnerDrawn(item))
            menu_.ODDrawItem(*item, *request, *painter);
        else
            QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    VOMenu& menu_;
};

VOMenu::VOMenu(const std::vector<gui::MenuItem>& items, QWidget* parent)
    : Menu(items, parent), drawing_style_(new DrawingStyle(*this)) {}

void VOMenu::SetOwnerDraw() {
    for (const QAction* top : actions()) {
        if (QMenu* popup = top->menu()) {
            for (QAction* item : popup->actions())
                SetOwnerDrawItem(*popup, *item);
        }
    }
}

void VOMenu::SetOwnerDrawItem(QMenu& popup, QAction& item) {
    if (item.isSeparator())
        return;
    item.setProperty(kOwnerDrawn, true);
    popup.setStyle(drawing_style_);
    if (QMenu* below = item.menu()) {
        for (QAction* child : below->actions())
            SetOwnerDrawItem(*below, *child);
    }
}

QPixmap VOMenu::GetItemBitmap(int id) const {
    return BitmapOf(Item(id));
}

QPixmap VOMenu::BitmapOf(const QAction* item) const {
    if (!item)
        return {};
    return item->isChecked() ? NamedBitmap("Checked") : item_bitmaps_.value(item->data().toInt());
}

QString VOMenu::GetItemCaption(int id) const {
    const QAction* item = Item(id);
    return item ? item->text() : QString();
}

int VOMenu::BoxSide() const {
    return std::max(CheckMarkWidth(*this), kBoxSize);
}

std::optional<QSize> VOMenu::ODMeasureItem(const QWidget& popup, const QAction& item) {
    if (!OwnerWindow())
        return {};
    const QFontMetrics metrics = fontMetrics();
    int widest_hint = 0;
    for (const QAction* neighbour : popup.actions())
        widest_hint = std::max(widest_hint, metrics.horizontalAdvance(KeyHintOf(*neighbour).remove(u'&')));
    key_widths_.insert(&item, widest_hint);
    const int caption_width = metrics.horizontalAdvance(ShortCutConv(item.text()).remove(u'&'));
    return QSize(kBoxSize - CheckMarkWidth(*this) + caption_width + BoxSide(), kBoxSize + 2);
}

void VOMenu::ODDrawItem(const QAction& item, const QStyleOptionMenuItem& option, QPainter& painter) {
    const bool selected = option.state & QStyle::State_Selected, greyed = !item.isEnabled();
    const QPalette& colors = option.palette;
    const QColor ink = greyed ? colors.color(QPalette::Disabled, QPalette::Text)
                              : colors.color(selected ? QPalette::HighlightedText : QPalette::Text);
    painter.save();
    painter.fillRect(option.rect, colors.window());
    const QRect band = option.rect.adjusted(BoxSide() + kHighlightGap, 0, 0, 0);
    if (selected) {
        painter.setBrush(greyed ? colors.window() : colors.highlight());
        painter.drawRect(band.adjusted(0, 0, -1, -1));
    }
    DrawBox(item, option, painter);

    const auto write = [&](int left, const QString& text, Qt::Alignment side = Qt::AlignLeft) {
        QRect room = option.rect.adjusted(0, 0, side == Qt::AlignRight ? -kBoxLeft : 0, 0);
        room.setLeft(left);
        const int flags = int(side | Qt::AlignVCenter) | Qt::TextShowMnemonic | Qt::TextSingleLine;
        if (greyed && !selected) {
            painter.setPen(colors.light().color());
            painter.drawText(room.translated(1, 1), flags, text);
        }
        painter.setPen(ink);
        painter.drawText(room, flags, text);
    };
    painter.setFont(option.font);
    write(option.rect.left() + BoxSide() + kTextGap, item.text().section(u'\t', 0, 0).trimmed());
    write(option.rect.right() - key_widths_.value(&item) - kTextGap, KeyHintOf(item));
    if (item.menu())
        write(option.rect.left(), "►", Qt::AlignRight);
    painter.restore();
}

void VOMenu::DrawBox(const QAction& item, const QStyleOptionMenuItem& option, QPainter& painter) const {
    const QPixmap bitmap = BitmapOf(&item);
    if (bitmap.isNull())
        return;
    const int side = BoxSide();
    const QRect box(option.rect.left() + kBoxLeft, option.rect.top() + (option.rect.height() - side) / 2,
                    side, side);
    QIcon(bitmap).paint(&painter, box, Qt::AlignCenter, item.isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (option.state & QStyle::State_Selected)
        qDrawShadePanel(&painter, box.adjusted(-1, -1, 1, 1), option.palette, true);
}

gui::ToolBar* WinMenu::ToolBar() const {
    return static_cast<gui::ToolBar*>(tool_bar_.data());
}

void WinMenu::ToolBar(gui::ToolBar& bar) {
    if (tool_bar_)
        tool_bar_->disconnect(this);
    tool_bar_ = &bar;
    connect(&bar, &gui::ToolBar::Command, this, &Menu::Command);
    for (QAction* button : bar.TipsText()) {
        if (button->icon().isNull())
            button->setIcon(NamedIcon("BmpDocument"));
    }
    item_bitmaps_.clear();
    ToolBarAssignTipText();
}

void WinMenu::ToolBarAssignTipText() {
    if (!tool_bar_)
        return;
    for (QAction* button : ToolBar()->TipsText())
        button->setToolTip(GetItemCaption(button->data().toInt()).remove(u'&'));
}
