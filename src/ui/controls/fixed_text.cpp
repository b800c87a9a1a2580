#include "ui/controls/fixed_text.h"

#include <QApplication>
#include <QPainter>

#include "ui/framework/colors.h"

FixedText::FixedText(QWidget* parent, int frame) : TwoCaptions(parent), border_(frame == QFrame::Box) {
    setFrameStyle(border_ ? QFrame::NoFrame : frame);
}

void FixedText::Border(bool border) {
    border_ = border;
    update();
}

void FixedText::Transparent(bool transparent) {
    transparent_ = transparent;
    // The fill comes from a clear spare role, so the background is kept and can be given at any time.
    QPalette colors = palette();
    colors.setColor(QPalette::AlternateBase, Qt::transparent);
    setPalette(colors);
    setForegroundRole(QPalette::WindowText);
    setBackgroundRole(transparent ? QPalette::AlternateBase : QPalette::Window);
}

void FixedText::paintEvent(QPaintEvent* event) {
    if (border_)
        DrawBorder();
    else
        QLabel::paintEvent(event);
}

void FixedText::DrawBorder() {
    constexpr int kFormat = Qt::AlignCenter | Qt::TextSingleLine;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!isEnabled())
        return DrawTextDisable(painter, rect(), text(), kFormat);
    painter.setPen(QApplication::palette().color(QPalette::ButtonText));
    painter.drawText(rect(), kFormat, text());
}

void PrintLine(Control& label, const QString& text) {
    label.Caption(label.Caption() + " " + text + "\r\n");
}

void ClearText(Control& label) {
    label.Caption({});
}

void STVEnable(Control& control, int color) {
    control.TextColor(Color(color));
    control.ReadOnly(false);
    control.Enable();
}

void STVDisable(Control& control, int color) {
    control.TextColor(Color(color));
    control.ReadOnly(true);
    control.Disable();
}

void BackgroundEx(Control& control, const QBrush& brush) {
    control.Background(brush.color());
}

void BackgroundEx(Control& control, int color) {
    control.Background(Color(color));
}
