#include "currency/jpeg_show.h"

#include <QPainter>
#include <map>

#include "platform/gui/widget_helpers.h"
#include "platform/system/files.h"

namespace {

constexpr int kSlideMs = 3000;

/// Listed anew for each slide, so that pictures can be changed while the program runs.
std::map<int, QString> NumberedFiles(const QString& prefix) {
    std::map<int, QString> files;
    const qsizetype before_number = sys::FileNameOf(prefix).size();
    for (const sys::FileInfo& file : sys::FindFiles(prefix + "*.jp*g")) {
        bool is_number = false;
        const int number = sys::BaseNameOf(file.name).mid(before_number).toInt(&is_number);
        if (is_number)
            files[number] = sys::JoinPath(sys::FolderOf(prefix), file.name);
    }
    return files;
}

} // namespace

void BitmapJpegShow::Path(const QString& path) {
    path_ = path;
    Load();
}

void BitmapJpegShow::ShowFile(const QString& file) {
    picture_ = file.isEmpty() ? QPixmap() : VOJpeg2DIB(file);
    scaled_ = {};
    update();
}

QString BitmapJpegShow::ShowCaption(const QString& text) {
    update();
    return text;
}

void BitmapJpegShow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Background().isValid() ? Background() : Qt::black);

    QRect room = rect();
    if (!Caption().isEmpty()) {
        painter.setPen(TextColor().isValid() ? TextColor() : Qt::white);
        painter.drawText(room, Qt::AlignHCenter | (picture_.isNull() ? Qt::AlignVCenter : Qt::AlignBottom),
                         Caption());
        room.setHeight(room.height() - fontMetrics().height());
    }
    if (picture_.isNull())
        return;
    const QSize fitted = picture_.size().scaled(room.size(), Qt::KeepAspectRatio);
    if (scaled_.size() != fitted)
        scaled_ = picture_.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((room.width() - fitted.width()) / 2, (room.height() - fitted.height()) / 2, scaled_);
}

BitmapJpegSlideShow::BitmapJpegSlideShow(QWidget* parent) : BitmapJpegShow(parent) {
    connect(&timer_, &QTimer::timeout, this, &BitmapJpegSlideShow::NextPicture);
}

void BitmapJpegSlideShow::Load() {
    number_ = -1;
    NextPicture();
    timer_.start(kSlideMs);
}

void BitmapJpegSlideShow::NextPicture() {
    const std::map<int, QString> files = NumberedFiles(Path());
    auto next = files.upper_bound(number_);
    if (next == files.end())
        next = files.begin();
    if (next == files.end()) {
        number_ = -1;
        ShowFile({});
    } else if (std::exchange(number_, next->first) != next->first) {
        ShowFile(next->second);
    }
}
