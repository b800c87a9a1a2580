#pragma once

#include <QPixmap>
#include <QTimer>

#include "ui/framework/control.h"

/// Shows one JPEG file as large as it fits, with the control's caption as a line along the bottom. A file
/// that is missing or damaged leaves the background.
class BitmapJpegShow : public ControlOf<QWidget> {
public:
    using ControlOf::ControlOf;

    QString Path() const { return path_; }
    void Path(const QString& path);
    /// Null while only the background shows.
    const QPixmap& Picture() const { return picture_; }

protected:
    virtual void Load() { ShowFile(path_); }
    void ShowFile(const QString& file);
    QString ShowCaption(const QString& text) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    QPixmap picture_, scaled_;
};

/// Its Path is the beginning of the names of numbered files: ".../picture" shows "picture1.jpg",
/// "picture2.jpg" and so on, three seconds each, and starts again. Numbers may be left out.
class BitmapJpegSlideShow : public BitmapJpegShow {
public:
    explicit BitmapJpegSlideShow(QWidget* parent);

    void NextPicture();
    void Destroy() override { timer_.stop(); }

protected:
    void Load() override;

private:
    QTimer timer_;
    int number_ = -1;
};
