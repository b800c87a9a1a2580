#pragma once

#include <QMenu>
#include <QPointer>
#include <vector>

namespace gui {

/// A row of a menu's table. One that has `items` opens a sub-menu; one without an id is a separator.
struct MenuItem {
    int id = 0;
    QString caption; ///< "&" marks the access letter, and a tab sets off the key hint
    std::vector<MenuItem> items;
};

inline const MenuItem kSeparator;

/// A pop-up menu whose items are known by their command ids. An id is looked for in the sub-menus
/// too, and one that no item has is ignored. Positions count from 0, separators included.
class Menu : public QMenu {
    Q_OBJECT

public:
    explicit Menu(const std::vector<MenuItem>& items = {}, QWidget* parent = nullptr);

    QAction* AppendItem(const MenuItem& item);
    QAction* AppendItem(int id, const QString& caption) { return AppendItem({id, caption}); }
    /// A position beyond the last appends.
    QAction* InsertItem(int position, const MenuItem& item);
    /// Gives the item or sub-menu a new caption.
    void RegisterItem(int id, const QString& caption);
    /// Removes the item, and its sub-menu with it.
    void ClearItem(int id);
    /// As ClearItem, but leaves a plain command alone.
    void DeleteSubMenu(int id);
    /// Removes the separators at the top, at the bottom and below another separator.
    void Restructure();

    void EnDisableItem(int id, bool enable);
    void EnableItem(int id) { EnDisableItem(id, true); }
    void DisableItem(int id) { EnDisableItem(id, false); }
    void CheckItem(int id, bool checked = true);
    void UncheckItem(int id) { CheckItem(id, false); }

    /// Null when there is none.
    QAction* Item(int id) const;
    Menu* GetSubMenuHandle(int id) const;
    /// 0 for a separator and where there is no item.
    int GetMenuItemId(int position) const;

    struct Place {
        bool exists = false, is_separator = false;
    };
    Place CheckSeparator(int position) const;

    /// The window in whose font a menu that draws itself measures its items.
    QWidget* OwnerWindow() const { return owner_window_; }
    void OwnerWindow(QWidget* window) { owner_window_ = window; }

    /// Opens at a point of the screen and returns at once. An empty menu does not open.
    void ShowAsPopup(QPoint at);

signals:
    /// Once for each choice, also one made in a sub-menu, and after the menu has closed.
    void Command(int id);

private:
    QPointer<QWidget> owner_window_;
};

} // namespace gui
