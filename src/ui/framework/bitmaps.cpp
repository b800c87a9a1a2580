#include "ui/framework/bitmaps.h"

#include "foundation/folders.h"
#include "platform/gui/widget_helpers.h"
#include "platform/system/files.h"
#include "ui/framework/drawing.h"
#include "ui/framework/images.h"

namespace {

constexpr int kRibbonCellWidth = 16;

} // namespace

QPixmap BitmapFromFile(const QString& path) {
    return VOLoadImage(sys::Resolve(path));
}

QIcon IconFromFile(const QString& path) {
    return BitmapFromFile(path);
}

QPixmap BitmapFromRibbon(const QPixmap& strip, int cell) {
    // Asked for a place outside it, copy() would give the whole strip.
    const QRect place = QRect(cell * kRibbonCellWidth, 0, kRibbonCellWidth, strip.height()) & strip.rect();
    return place.isEmpty() ? QPixmap() : strip.copy(place);
}

QString FixedBitmap::FileName(const QString& name) {
    DestroyBitmap();
    const QString path = Ret_Dir(name);
    if (sys::IsFile(path)) {
        file_name_ = path;
        Bitmap(BitmapFromFile(path));
    }
    return path;
}

void FixedBitmap::GetFileHandle() {
    Bitmap(BitmapFromFile(file_name_));
}

void FixedBitmap::Bitmap(const QPixmap& bitmap) {
    bitmap_ = bitmap;
    update();
}

void FixedBitmap::DrawBitmap() {
    QPainter painter(this);
    if (bitmap_.isNull())
        NamedIcon(image_).paint(&painter, rect());
    else
        DrawCenterBitmap(painter, bitmap_);
}

void FixedBitmapJpeg::GetFileHandle() {
    Bitmap(VOJpeg2DIB(sys::Resolve(FileName())));
}
