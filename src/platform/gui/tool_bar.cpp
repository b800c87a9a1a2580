#include "platform/gui/tool_bar.h"

namespace gui {

QAction* ToolBar::AppendItem(const QIcon& picture, int menuItemId, const QString& tipText) {
    QAction* button = addAction(picture, {}, this, [this, menuItemId] { emit Command(menuItemId); });
    button->setData(menuItemId);
    button->setToolTip(tipText);
    return button;
}

} // namespace gui
