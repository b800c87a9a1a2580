#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyleOptionMenuItem>

#include "platform/gui/menu.h"

namespace gui {
class ToolBar;
}

/// A key hint as it is shown: "CTRL+S" is "Ctrl + S".
QString ShortCutConv(QString hint);

/// A menu that draws the items of its sub-menus itself: a box for a tick or a picture, the text, and the key
/// hints in a column. Give it its items and its OwnerWindow, then call SetOwnerDraw.
class VOMenu : public gui::Menu {
public:
    explicit VOMenu(const std::vector<gui::MenuItem>& items = {}, QWidget* parent = nullptr);

    /// Takes over every item of every sub-menu that there is by now.
    void SetOwnerDraw();
    /// Takes over one item of the pop-up, and all below it. A separator is left alone.
    void SetOwnerDrawItem(QMenu& popup, QAction& item);

    /// The tick of a checked item, otherwise its own picture, or null.
    QPixmap GetItemBitmap(int id) const;
    QString GetItemCaption(int id) const;
    /// Of the widest key hint in the item's pop-up; 0 until the item has been measured.
    int WidthShortCut(int id) const { return key_widths_.value(Item(id)); }

    // The style of the pop-ups calls these: first to measure each item of a pop-up, then to draw them.
    /// Nothing while there is no owner window.
    std::optional<QSize> ODMeasureItem(const QWidget& popup, const QAction& item);
    void ODDrawItem(const QAction& item, const QStyleOptionMenuItem& option, QPainter& painter);

protected:
    /// By item id.
    QHash<int, QPixmap> item_bitmaps_;

private:
    class DrawingStyle;

    QPixmap BitmapOf(const QAction* item) const;
    int BoxSide() const;
    void DrawBox(const QAction& item, const QStyleOptionMenuItem& option, QPainter& painter) const;

    QStyle* drawing_style_;
    QHash<const QAction*, int> key_widths_;
};

/// The same with a tool bar, whose buttons stand for its items.
class WinMenu : public VOMenu {
public:
    using VOMenu::VOMenu;

    gui::ToolBar* ToolBar() const;
    /// The buttons then give this menu's commands. One without a picture gets a plain one.
    void ToolBar(gui::ToolBar& bar);
    /// Gives each button the caption of its item as its tip.
    void ToolBarAssignTipText();

private:
    QPointer<QWidget> tool_bar_;
};
