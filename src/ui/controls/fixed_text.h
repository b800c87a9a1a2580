#pragma once

#include <QLabel>

#include "ui/controls/two_captions.h"

/// The program's label.
class FixedText : public TwoCaptions<QLabel> {
public:
    /// `frame` is a QFrame style. QFrame::Box stands for Border(true).
    explicit FixedText(QWidget* parent, int frame = QFrame::NoFrame);

    /// A black frame, with the caption centred on one line whatever the label's own colour and alignment.
    void Border(bool border);
    /// Lets the window show through, even when a background has been given.
    bool Transparent() const { return transparent_; }
    void Transparent(bool transparent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawBorder();

    bool border_ = false, transparent_ = false;
};

/// A label whose captions all end alike.
class FixedTextEx : public ControlOf<QLabel> {
public:
    using ControlOf::ControlOf;

    /// Shows with the next caption.
    void CaptionTextEnd(const QString& suffix) { suffix_ = suffix; }

protected:
    QString ShowCaption(const QString& text) override { return ControlOf::ShowCaption(text + suffix_); }

private:
    QString suffix_;
};

/// Adds a line to a label's caption.
void PrintLine(Control& label, const QString& text);
void ClearText(Control& label);

// For any control with a text. The colours are codes of Color.

/// Enables the control and lets it be edited.
void STVEnable(Control& control, int color = 0);
/// Disables it and makes it read-only.
void STVDisable(Control& control, int color = 1);
void BackgroundEx(Control& control, const QBrush& brush);
void BackgroundEx(Control& control, int color);
