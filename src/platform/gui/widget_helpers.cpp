#include "platform/gui/widget_helpers.h"

#include <QFile>
#include <QHeaderView>
#include <QImageReader>
#include <QTreeView>

#include "platform/gui/menu.h"

void VOAppendMenu(gui::Menu& menu, int id, const QString& caption) {
    menu.AppendItem(id, caption);
}

bool VOEnableMenuItem(gui::Menu& menu, int id, bool grey) {
    const QAction* item = menu.Item(id);
    const bool was_grey = item && !item->isEnabled();
    menu.EnDisableItem(id, !grey);
    return was_grey;
}

QPixmap VOLoadImage(const QString& path, QSize size) {
    QImageReader reader(path);
    if (!size.isEmpty())
        reader.setScaledSize(size);
    return QPixmap::fromImageReader(&reader);
}

QPixmap VOJpeg2DIB(const QString& path) {
    QFile file(path);
    if (!file.open(QFile::ReadOnly))
        return {};
    QImageReader reader(&file, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    return QPixmap::fromImageReader(&reader);
}

QHeaderView* ListView_GetHeader(const QTreeView& list) {
    return list.header();
}

bool TCListView_SetColumnWidth(QTreeView& list, int column, int pixels) {
    if (column < 0 || column >= ListView_GetHeader(list)->count())
        return false;
    list.setColumnWidth(column, pixels);
    return true;
}
