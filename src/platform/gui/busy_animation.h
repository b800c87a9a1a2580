#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace gui {

/// A ring of dots that turns while it is on screen and events are handled, in the colour of its text.
class BusyAnimation : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void timerEvent(QTimerEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    QBasicTimer timer_;
    int step_ = 0;
};

} // namespace gui
