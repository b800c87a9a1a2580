#include "platform/gui/menu.h"

namespace gui {

Menu::Menu(const std::vector<MenuItem>& items, QWidget* parent) : QMenu(parent) {
    for (const MenuItem& item : items)
        AppendItem(item);
}

QAction* Menu::AppendItem(const MenuItem& item) {
    return InsertItem(int(actions().size()), item);
}

QAction* Menu::InsertItem(int position, const MenuItem& item) {
    QAction* action = nullptr;
    if (item.items.empty()) {
        action = new QAction(this);
        action->setSeparator(item.id == 0);
        connect(action, &QAction::triggered, this, [this, action, id = item.id] {
            // The tick shows the program's state; a choice alone must not turn it over.
            action->setChecked(!action->isChecked());
            emit Command(id);
        });
    } else {
        auto* sub_menu = new Menu(item.items, this);
        connect(sub_menu, &Menu::Command, this, &Menu::Command);
        action = sub_menu->menuAction();
    }
    action->setText(item.caption);
    action->setData(item.id);
    insertAction(actions().value(position), action);
    return action;
}

void Menu::RegisterItem(int id, const QString& caption) {
    if (QAction* item = Item(id))
        item->setText(caption);
}

void Menu::ClearItem(int id) {
    QAction* item = Item(id);
    if (!item)
        return;
    for (QObject* holder : item->associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(holder))
            widget->removeAction(item);
    }
    // Later, because an item may be cleared by its own command.
    if (QMenu* sub_menu = item->menu())
        sub_menu->deleteLater();
    else
        item->deleteLater();
}

void Menu::DeleteSubMenu(int id) {
    if (GetSubMenuHandle(id))
        ClearItem(id);
}

void Menu::Restructure() {
    QAction* separator = nullptr; // the one that waits for a command below it
    bool has_command = false;
    for (QAction* item : actions()) {
        if (!item->isSeparator()) {
            has_command = true;
            separator = nullptr;
        } else if (has_command && !separator) {
            separator = item;
        } else {
            delete item;
        }
    }
    delete separator;
}

void Menu::EnDisableItem(int id, bool enable) {
    if (QAction* item = Item(id))
        item->setEnabled(enable);
}

void Menu::CheckItem(int id, bool checked) {
    if (QAction* item = Item(id)) {
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

QAction* Menu::Item(int id) const {
    for (QAction* item : actions()) {
        if (!item->isSeparator() && item->data().toInt() == id)
            return item;
        const auto* sub_menu = qobject_cast<Menu*>(item->menu());
        if (QAction* found = sub_menu ? sub_menu->Item(id) : nullptr)
            return found;
    }
    return nullptr;
}

Menu* Menu::GetSubMenuHandle(int id) const {
    const QAction* item = Item(id);
    return item ? qobject_cast<Menu*>(item->menu()) : nullptr;
}

int Menu::GetMenuItemId(int position) const {
    const QAction* item = actions().value(position);
    return item ? item->data().toInt() : 0;
}

Menu::Place Menu::CheckSeparator(int position) const {
    const QAction* item = actions().value(position);
    return {item != nullptr, item && item->isSeparator()};
}

void Menu::ShowAsPopup(QPoint at) {
    if (!isEmpty())
        popup(at);
}

} // namespace gui
