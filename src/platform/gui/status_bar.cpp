#include "platform/gui/status_bar.h"

#include <QLabel>
#include <QTimer>

#include "platform/system/clock.h"

namespace gui {
namespace {

constexpr int kTimeWidth = 56;
/// An item up to this wide never gives way.
constexpr int kNarrowItem = 200;
constexpr int kClockPeriodMs = 500;

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    setAutoFillBackground(true);
    setFixedHeight(kHeight);
}

void StatusBar::AddItem(const QString& name, int width) {
    auto* item = new QLabel(this);
    item->setTextFormat(Qt::PlainText);
    item->setMaximumWidth(width);
    item->setMinimumWidth(std::min(width, kNarrowItem));
    addWidget(item, 1);
    items_[name.toUpper()] = item;
}

void StatusBar::DisplayTime() {
    AddItem("Time", kTimeWidth);
    const auto tick = [this] { SetText("Time", sys::Time()); };
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, tick);
    timer->start(kClockPeriodMs);
    tick();
}

void StatusBar::SetText(const QString& name, const QString& text) {
    if (QLabel* item = items_.value(name.toUpper())) {
        item->setText(text);
    }
}

QString StatusBar::Text(const QString& name) const {
    const QLabel* item = items_.value(name.toUpper());
    return item ? item->text() : QString();
}

} // namespace gui
