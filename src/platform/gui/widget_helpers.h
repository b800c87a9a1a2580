#pragma once

#include <QPixmap>

class QHeaderView;
class QTreeView;

namespace gui {
class Menu;
}

/// Id 0 appends a separator.
void VOAppendMenu(gui::Menu& menu, int id, const QString& caption = {});
/// Finds the item in the sub-menus too, and tells whether it was grey before.
bool VOEnableMenuItem(gui::Menu& menu, int id, bool grey);

/// A bitmap or icon file, at its own size unless one is given. Null when it cannot be read.
QPixmap VOLoadImage(const QString& path, QSize size = {});
/// Null unless the file holds a JPEG picture, whatever its name.
QPixmap VOJpeg2DIB(const QString& path);

QHeaderView* ListView_GetHeader(const QTreeView& list);
/// Columns count from 0. False when there is no such column.
bool TCListView_SetColumnWidth(QTreeView& list, int column, int pixels);
