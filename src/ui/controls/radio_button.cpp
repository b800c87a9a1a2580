#include "ui/controls/radio_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void RadioButton::Image(const QPixmap& image) {
    image_ = image;
    RedrawControl();
}

void RadioButton::ImagePressed(const QPixmap& image) {
    pressed_image_ = image;
    if (Pressed()) {
        Image(image);
    }
}

void RadioButton::ImageUnpressed(const QPixmap& image) {
    unpressed_image_ = image;
    if (!Pressed()) {
        Image(image);
    }
}

void RadioButton::WriteValue(const ::Value& value) {
    // Qt refuses to release the one pressed button of a group.
    const bool exclusive = autoExclusive();
    setAutoExclusive(exclusive && value.AsLogic());
    setChecked(value.AsLogic());
    setAutoExclusive(exclusive);
}

void RadioButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    if (const QPixmap image = Image(); !image.isNull()) {
        option.text.clear();
        option.icon = image;
        option.iconSize = image.size();
    }
    QStylePainter(this).drawControl(QStyle::CE_RadioButton, option);
}
