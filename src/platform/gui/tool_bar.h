#pragma once

#include <QToolBar>

namespace gui {

/// A row of buttons that stand for the commands of a menu.
class ToolBar : public QToolBar {
    Q_OBJECT

public:
    using QToolBar::QToolBar;

    QAction* AppendItem(const QIcon& picture, int menu_item_id, const QString& tip_text = {});
    /// The buttons themselves: data() is the menu item's id, and a change of toolTip() shows.
    QList<QAction*> TipsText() const { return actions(); }

signals:
    void Command(int id);
};

} // namespace gui
