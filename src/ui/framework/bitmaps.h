#pragma once

#include <QIcon>
#include <QPixmap>

#include "ui/framework/control.h"

// Pictures from files. A file that is missing or holds no picture gives a null one, and no box.

QPixmap BitmapFromFile(const QString& path);
QIcon IconFromFile(const QString& path);

/// One of a strip's 16 pixel wide cells, counted from 0.
QPixmap BitmapFromRibbon(const QPixmap& strip, int cell);

/// Shows a picture in its middle, cut at the edges when it is too large.
class FixedBitmap : public ControlOf<QWidget> {
public:
    /// `image` names one of the program's own pictures, which is drawn as large as the control allows.
    explicit FixedBitmap(QWidget* parent, const QString& image = {}) : ControlOf(parent), image_(image) {}

    /// The last file that was there when it was asked for.
    QString FileName() const { return file_name_; }
    /// Drops the picture and loads this file of the program folder, if there is one. Returns its path.
    /// The named picture shows while no file does.
    QString FileName(const QString& name);
    /// Loads FileName() again.
    virtual void GetFileHandle();
    void DestroyBitmap() { Bitmap({}); }

    const QPixmap& Bitmap() const { return bitmap_; }
    void Bitmap(const QPixmap& bitmap);

protected:
    void paintEvent(QPaintEvent*) override { DrawBitmap(); }

private:
    void DrawBitmap();

    QString image_, file_name_;
    QPixmap bitmap_;
};

class FixedBitmapJpeg : public FixedBitmap {
public:
    using FixedBitmap::FixedBitmap;
    void GetFileHandle() override;
};
