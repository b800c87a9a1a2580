#include "ui/controls/clickable_texts.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "ui/framework/window.h"

// Only the palette changes, so that the label's own colours are there to return to.
void FixedTextSpecial::MouseEnter() {
    QPalette colors = palette();
    if (SelTextColor.isValid()) {
        colors.setColor(QPalette::WindowText, SelTextColor);
    }
    if (SelBackground.isValid()) {
        colors.setColor(QPalette::Window, SelBackground);
        setAutoFillBackground(true);
    }
    setPalette(colors);
}

void FixedTextSpecial::MouseExit() {
    TextColor(StdTextColor());
    Background(StdBackground());
}

FixedTextHyperLink::FixedTextHyperLink(QWidget* parent, int frame) : FixedTextSpecial(parent, frame) {
    TextColor(Qt::blue);
    setCursor(Qt::PointingHandCursor);
}

void FixedTextHyperLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OpenLink();
    }
}

void FixedTextHyperLink::OpenLink() const {
    QDesktopServices::openUrl(QUrl::fromUserInput(Link.isEmpty() ? Caption() : Link));
}

void Clickable::Released(Control& control, const QMouseEvent& event) const {
    if (event.button() != Qt::LeftButton || !control.Widget().rect().contains(event.pos())) {
        return;
    }
    if (Window* owner = control.Owner()) {
        owner->ButtonsClick(control.Name());
    }
    if (!control.RunCommand() && symMethod) {
        symMethod();
    }
}

FixedTextPB::FixedTextPB(QWidget* parent, int frame) : FixedTextSpecial(parent, frame) {
    setFocusPolicy(Qt::ClickFocus);
}

void FixedTextPB::keyPressEvent(QKeyEvent* event) {
    if (auto* owner = dynamic_cast<FixedTextOwner*>(Owner()); owner && event->modifiers() & Qt::AltModifier) {
        owner->FixedTShortcut(event->key());
    }
    FixedTextSpecial::keyPressEvent(event);
}

FixedBitmapPB::FixedBitmapPB(QWidget* parent, const QString& image) : FixedBitmap(parent, image) {
    setFocusPolicy(Qt::ClickFocus);
}

void FixedBitmapPB::Origin(QPoint origin) {
    sunk_ = false;
    OwnerForm()->MoveChild(*this, {origin, size()});
    SaveOrigin();
}

void FixedBitmapPB::ClearBorder() {
    if (std::exchange(sunk_, false)) {
        move(resting_place_);
    }
}

void FixedBitmapPB::Border(QPainter& window, const QPen& top_left, const QPen& bottom_right) const {
    const QRect frame = QRect(sunk_ ? resting_place_ : pos(), size()).adjusted(-1, -1, 1, 1);
    window.setPen(top_left);
    window.drawPolyline(QPolygon({frame.bottomLeft(), frame.topLeft(), frame.topRight()}));
    window.setPen(bottom_right);
    window.drawPolyline(QPolygon({frame.topRight(), frame.bottomRight(), frame.bottomLeft()}));
}

void FixedBitmapPB::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ClearBorder();
        SaveOrigin();
        sunk_ = true;
        move(resting_place_ + QPoint(1, 1));
    }
}

void FixedBitmapPB::mouseReleaseEvent(QMouseEvent* event) {
    ClearBorder();
    Released(*this, *event);
}
