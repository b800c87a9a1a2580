#include "platform/gui/busy_animation.h"

#include <QPainter>

namespace gui {
namespace {

constexpr int kDots = 10;
constexpr int kStepMilliseconds = 90;

} // namespace

void BusyAnimation::showEvent(QShowEvent*) {
    timer_.start(kStepMilliseconds, this);
}

void BusyAnimation::timerEvent(QTimerEvent*) {
    step_ = (step_ + 1) % kDots;
    update();
}

void BusyAnimation::paintEvent(QPaintEvent*) {
    const qreal radius = std::min(width(), height()) / 3.2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().windowText());
    painter.translate(QRectF(rect()).center());
    painter.rotate(360.0 * step_ / kDots);
    for (int dot = 1; dot <= kDots; ++dot) {
        painter.rotate(360.0 / kDots);
        painter.setOpacity(qreal(dot) / kDots);
        painter.drawEllipse(QPointF(0, -radius), radius / 5, radius / 5);
    }
}

} // namespace gui
