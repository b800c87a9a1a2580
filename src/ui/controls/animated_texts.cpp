#include "ui/controls/animated_texts.h"

#include <QRandomGenerator>

#include "foundation/globals.h"
#include "platform/system/clock.h"

namespace {

constexpr std::chrono::milliseconds kStepTime{250};
constexpr int kGap = 10;
/// Enough copies of a short running text to keep its label filled.
constexpr int kTailCopies = 6;

} // namespace

AnimatedText::AnimatedText(QWidget* parent, int frame) : FixedText(parent, frame) {
    connect(&timer_, &QTimer::timeout, this, &AnimatedText::Tick);
    timer_.start(kStepTime);
}

void AnimatedText::Tick() {
    if (IsVisible() && !GlobalErrorGet())
        Step();
}

void FixedTextBlinking::Step() {
    dark_ = !dark_;
    update();
}

void FixedTextBlinking::paintEvent(QPaintEvent* event) {
    if (!dark_)
        FixedText::paintEvent(event);
}

FixedTextMoving::FixedTextMoving(QWidget* parent) : AnimatedText(parent) {
    setWordWrap(false);
}

QString FixedTextMoving::TakeCaption(const QString& text) {
    running_ = text + QString(kGap, ' ');
    return Tail();
}

QString FixedTextMoving::Tail() const {
    return running_.repeated(kTailCopies);
}

void FixedTextMoving::Step() {
    position_ = position_ < running_.size() ? position_ + 1 : 1;
    Display(running_.mid(position_ - 1) + Tail());
}

void FixedTextColorFull::Step() {
    TextColor(QColor::fromRgb(QRandomGenerator::global()->generate()));
}

FTTime24Running::FTTime24Running(QWidget* parent) : ControlOf(parent) {
    connect(&timer_, &QTimer::timeout, this, [this] { Caption({}); });
    Caption({});
    TimerSet();
}

QString FTTime24Running::ShowCaption(const QString&) {
    return ControlOf::ShowCaption(sys::Time());
}
