#pragma once

#include <QLabel>

#include "ui/framework/control.h"

/// The program's label. It keeps its caption in both languages: Caption gives the Indonesian text and shows
/// it, CapEnglish the English one, which is shown if that is the language.
class FixedText : public ControlOf<QLabel> {
public:
    /// `frame` is a QFrame style. QFrame::Box stands for Border(true).
    explicit FixedText(QWidget* parent, int frame = QFrame::NoFrame);

    void CapEnglish(const QString& text) override;
    /// After a change of language.
    void RefreshCaption();

    /// A black frame, with the caption centred on one line whatever the label's own colour and alignment.
    void Border(bool border);
    /// Lets the window show through, even when a background has been given.
    bool Transparent() const { return transparent_; }
    void Transparent(bool transparent);

protected:
    void SetUpCaption(const Bilingual& caption) override;
    QString ShowCaption(const QString& text) final;
    /// What to show for a text given to Caption.
    virtual QString TakeCaption(const QString& text) { return text; }
    /// Shows a text and keeps the stored captions.
    void Display(const QString& text);

    void paintEvent(QPaintEvent* event) override;

private:
    void DrawBorder();

    Bilingual captions_;
    bool border_ = false, transparent_ = false, displaying_ = false;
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
