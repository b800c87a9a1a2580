#include "ui/framework/placement.h"

#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "platform/gui/form.h"

namespace {

constexpr char kAnimationName[] = "window animation";

void MoveWithin(QWidget& window, const QRect& area, Qt::Alignment alignment) {
    window.move(QStyle::alignedRect(Qt::LeftToRight, alignment, window.frameSize(), area).topLeft());
}

void MoveOnDesktop(QWidget& window, Qt::Alignment alignment) {
    MoveWithin(window, window.screen()->availableGeometry(), alignment);
}

QPoint Travel(const QWidget& window, Animation animation) {
    switch (animation) {
        case Animation::SlideRight: return {window.width(), 0};
        case Animation::SlideLeft: return {-window.width(), 0};
        case Animation::SlideDown: return {0, window.height()};
        case Animation::SlideUp: return {0, -window.height()};
        case Animation::Blend: break;
    }
    return {};
}

} // namespace

void MoveToCenter(QWidget& window) {
    const QWidget* owner = window.parentWidget();
    if (!owner)
        return MoveToScreenCenter(window);
    const QRect area = window.isWindow() ? owner->window()->frameGeometry() : owner->rect();
    const QSize spare = area.size() - window.frameSize();
    window.move(area.topLeft() + QPoint(spare.width() / 2, spare.height() / 2));
}

void MoveToScreenCenter(QWidget& window) {
    MoveOnDesktop(window, Qt::AlignCenter);
}

void MoveToTop(QWidget& window) {
    window.move(0, 0);
}

void MoveToLeftBottom(QWidget& window) {
    MoveOnDesktop(window, Qt::AlignLeft | Qt::AlignBottom);
}

void MoveToRightBottom(QWidget& window) {
    MoveOnDesktop(window, Qt::AlignRight | Qt::AlignBottom);
}

void MoveToRightTop(QWidget& window) {
    MoveOnDesktop(window, Qt::AlignRight | Qt::AlignTop);
}

void TransparentSet(QWidget& window, int alpha) {
    window.setWindowOpacity(alpha / 255.0);
}

void TransparentReset(QWidget& window) {
    window.setWindowOpacity(1);
}

bool Animate(QWidget& window, int milliseconds, Animation animation, bool hide) {
    if (window.findChild<QPropertyAnimation*>(kAnimationName, Qt::FindDirectChildrenOnly))
        return false;
    const bool blend = animation == Animation::Blend;
    const char* property = blend ? "windowOpacity" : "pos";
    const QVariant at_rest = window.property(property);
    const QVariant away = blend ? QVariant(0.0) : window.pos() + Travel(window, animation) * (hide ? 1 : -1);

    auto* motion = new QPropertyAnimation(&window, property, &window);
    motion->setObjectName(kAnimationName);
    motion->setDuration(std::max(milliseconds, 0));
    motion->setStartValue(hide ? at_rest : away);
    motion->setEndValue(hide ? away : at_rest);
    // The place comes back before the window hides, since the system may tell of the motion's last step
    // only after that, and leave a hidden window where the motion ended. The opacity comes back after it,
    // so that a window never shows whole on its way out.
    QObject::connect(motion, &QAbstractAnimation::finished, &window, [=, &window] {
        if (!blend)
            window.setProperty(property, at_rest);
        if (hide)
            window.hide();
        if (blend)
            window.setProperty(property, at_rest);
    });
    window.show();
    motion->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

void ShowAnimate(gui::Form& form, int milliseconds, Animation animation) {
    // Show finds the form its place, and for a modal one does not return, so the animation follows it.
    const qreal opacity = form.windowOpacity();
    form.setWindowOpacity(0);
    QTimer::singleShot(0, &form, [=, &form] {
        form.setWindowOpacity(opacity);
        if (!form.IsClosed() && Animate(form, milliseconds, animation))
            form.activateWindow();
    });
    form.Show();
}
