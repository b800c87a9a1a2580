#include "ui/controls/group_box.h"

#include <QPainter>

#include "ui/controls/user_look.h"

bool GBFilled::event(QEvent* event) {
    // Background would have Qt fill the strip above the frame too.
    setAutoFillBackground(false);
    return GroupBox::event(event);
}

void GBFilled::DrawGroupBox() {
    constexpr int kTopMargin = 6;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Background().isValid() ? Background() : SystemColor(QPalette::Button));
    painter.drawRect(rect().adjusted(0, kTopMargin, -1, -1));
}
