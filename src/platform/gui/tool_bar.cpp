#include "platform/gui/tool_bar.h"

namespace gui {

QAction* ToolBar::AppendItem(const QIcon& picture, int menu_item_id, const QString& tip_text) {
    QAction* button = addAction(picture, {}, this, [this, menu_item_id] { emit Command(menu_item_id); });
    button->setData(menu_item_id);
    button->setToolTip(tip_text);
    return button;
}

} // namespace gui
