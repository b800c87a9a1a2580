#pragma once

#include <QPushButton>

#include "ui/framework/control.h"

/// The program's push button. Caption gives the Indonesian text, CapEnglish the English one; while there is
/// an English one, it is what shows in English. Each caption shown also becomes the tool tip.
class PushButton : public ControlOf<QPushButton> {
public:
    using ControlOf::ControlOf;

    void CapEnglish(const QString& text) override;
    /// Replaces both captions.
    void Captions(const Bilingual& captions);
    /// After a change of language.
    void RefreshCaption() { Caption(captions_.indonesian); }

    /// Shown beside the caption.
    void Image(const QPixmap& image);
    /// Only the look changes: the button goes on working.
    void OwnerLostFocusDisable(bool covered) override;

protected:
    /// From now on these show, whatever caption is given.
    void FixCaptions(const Bilingual& captions);
    void FixToolTip(const Bilingual& text);
    bool IsCovered() const { return covered_; }

    void SetUpCaption(const Bilingual& caption) override { Captions(caption); }
    QString ShowCaption(const QString& text) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString CaptionAssign(const QString& text);
    void OwnerLostFocusPaint();

    Bilingual captions_, fixed_tool_tip_;
    bool fixed_ = false, covered_ = false;
};

/// Paints a bitmap, the caption and the key hints as one centred group. The text is always in the usual
/// colour of buttons. A caption in a symbol font shows as its picture.
class PushButtonBitmap : public PushButton {
public:
    using PushButton::PushButton;

    void Bitmap(const QPixmap& face);
    /// Without one, a disabled button shows its face bitmap.
    void BitmapDisabled(const QPixmap& face);
    /// Both at once: the program's picture of this name and its greyed twin.
    void NamedBitmaps(const QString& name);

    void CaptionHotKeyLeft(const QString& hint);
    void CaptionHotKeyRight(const QString& hint);
    /// The caption between its key hints.
    QString PaintedText() const;

protected:
    CaptionRoom RoomForCaption() const override;
    void paintEvent(QPaintEvent*) override { DrawTheButton(); }

private:
    void DrawTheButton();
    void DrawBitmap(QPainter& painter, bool greyed) const;
    void DrawCaption(QPainter& painter, bool greyed) const;
    int BitmapRoom() const;
    void Rearrange();

    QPixmap face_, disabled_face_;
    QString left_hint_, right_hint_;
};

/// Shows only its bitmap: a caption changes neither the text nor the tool tip.
class PushButtonBitmap2 : public PushButtonBitmap {
public:
    using PushButtonBitmap::PushButtonBitmap;

protected:
    QString ShowCaption(const QString&) override { return {}; }
};
