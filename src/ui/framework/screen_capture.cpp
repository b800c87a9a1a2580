#include "ui/framework/screen_capture.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "foundation/language.h"
#include "foundation/user_interface.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace {

constexpr char kExtension[] = ".JPG";
/// For the desktop to repaint what the file dialog covered.
constexpr int kRepaintMilliseconds = 250;

QImage PaintOwnWindows(const QRect& screen) {
    QImage picture(screen.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QWidgetList windows = QApplication::topLevelWidgets();
    std::ranges::stable_sort(windows, {}, [](const QWidget* window) {
        return std::pair(window == QApplication::activeModalWidget(), window->isModal());
    });
    QPainter painter(&picture);
    for (QWidget* window : windows) {
        if (window->isVisible())
            painter.drawPixmap(window->geometry().topLeft() - screen.topLeft(), window->grab());
    }
    return picture;
}

QImage WholeScreen() {
    QScreen* screen = QApplication::primaryScreen();
    const QImage grabbed = screen->grabWindow().toImage();
    return grabbed.isNull() ? PaintOwnWindows(screen->geometry()) : grabbed;
}

Status WriteJpeg(const QString& path, const QImage& picture) {
    QBuffer jpeg;
    if (!picture.save(&jpeg, "JPEG"))
        return Failure{Failure::Invalid, "The picture cannot be encoded", path};
    return sys::ReplaceFile(path, jpeg.data());
}

} // namespace

QImage CopyScreenToBitmap(int left, int top, int right, int bottom) {
    const QImage screen = WholeScreen();
    const QPoint end(right == 0 ? screen.width() : right, bottom == 0 ? screen.height() : bottom);
    if (end.x() <= left || end.y() <= top)
        return {};
    const QRect part = QRect(left, top, end.x() - left, end.y() - top) & screen.rect();
    return part.isEmpty() ? QImage() : screen.copy(part);
}

void SaveScreenToJpg(QObject* owner, const QImage& picture) {
    QString path = TheUser().AskPath({FileRequest::Save, owner, Tr("Isikan nama file", "Fillup file name"),
                                      sys::Today().ToSortable() + kExtension});
    if (path.isEmpty())
        return;
    if (!path.endsWith(kExtension, Qt::CaseInsensitive))
        path = sys::WithExtension(path, kExtension);
    if (picture.isNull())
        Delay(kRepaintMilliseconds);

    const QString file = "File: " + sys::Shown(path);
    if (const Status saved = WriteJpeg(path, picture.isNull() ? CopyScreenToBitmap() : picture))
        BoxInfo(owner, Tr("Berhasil", "Successfully"), file + Tr(" berhasil dibuat !", " created !"));
    else
        BoxError(owner,
                 file + Tr(" tidak bisa dibuat !", " cannot be created !") + "\r\n" + saved.Error().text);
}
