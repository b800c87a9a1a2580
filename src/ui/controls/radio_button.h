#pragma once

#include <QRadioButton>

#include "ui/controls/toggle.h"

/// An image takes the place of the caption, except while the button is disabled.
class RadioButton : public Toggle<QRadioButton> {
public:
    using Toggle::Toggle;

    bool Pressed() const { return isChecked(); }

    /// Null while the caption shows.
    QPixmap Image() const { return isEnabled() ? image_ : QPixmap(); }
    /// Lasts until the state is next set.
    void Image(const QPixmap& image);
    void ImagePressed(const QPixmap& image);
    void ImageUnpressed(const QPixmap& image);

protected:
    void WriteValue(const ::Value& value) override;
    void ShowState() override { Image(Pressed() ? pressed_image_ : unpressed_image_); }
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap image_, pressed_image_, unpressed_image_;
};
