#pragma once

#include <QTimer>

#include "ui/controls/fixed_text.h"

/// A label that changes four times a second, from when it is made until its window closes.
class AnimatedText : public FixedText {
public:
    explicit AnimatedText(QWidget* parent, int frame = QFrame::NoFrame);

    /// What the timer calls. Nothing moves while the label is hidden or an error is being reported.
    void Tick();
    void Destroy() override { timer_.stop(); }

protected:
    virtual void Step() = 0;

private:
    QTimer timer_;
};

class FixedTextBlinking : public AnimatedText {
public:
    using AnimatedText::AnimatedText;

protected:
    void Step() override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool dark_ = false;
};

/// The caption runs from right to left, a character at a time.
class FixedTextMoving : public AnimatedText {
public:
    explicit FixedTextMoving(QWidget* parent);

protected:
    void Step() override;
    void SetUpCaption(const Bilingual& caption) override { Caption(caption.Text()); }
    QString TakeCaption(const QString& text) override;
    CaptionRoom RoomForCaption() const override { return {}; }

private:
    QString Tail() const;

    QString running_;
    int position_ = 0; ///< of the first character shown, from 1
};

/// A new colour at every step.
class FixedTextColorFull : public AnimatedText {
public:
    explicit FixedTextColorFull(QWidget* parent, int frame = QFrame::NoFrame) : AnimatedText(parent, frame) {
        Step();
    }

protected:
    void Step() final;
};

/// The time of day, whatever caption it is given.
class FTTime24Running : public ControlOf<QLabel> {
public:
    explicit FTTime24Running(QWidget* parent);

    void TimerSet() { timer_.start(std::chrono::seconds(1)); }
    void TimerKill() { timer_.stop(); }
    void Destroy() override { TimerKill(); }

protected:
    QString ShowCaption(const QString&) override;

private:
    QTimer timer_;
};
