#include "platform/gui/style.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace {

QColor PaintedWith(QWidget&& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
    widget.resize(60, 30);
    return widget.grab().toImage().pixelColor(30, 8);
}

TEST(Style, PaintsAGivenColourExactly) {
    gui::InstallStyle();
    for (const QColor& color : {QColor(128, 255, 128), QColor(64, 0, 0)}) {
        EXPECT_EQ(PaintedWith(QPushButton(), QPalette::Button, color), color);
        EXPECT_EQ(PaintedWith(QLineEdit(), QPalette::Base, color), color);
    }
}

} // namespace
