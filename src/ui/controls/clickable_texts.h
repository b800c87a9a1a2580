#pragma once

#include "ui/controls/fixed_text.h"
#include "ui/framework/bitmaps.h"

class QPen;

/// A label with other colours while the mouse is over it. An invalid colour changes nothing.
class FixedTextSpecial : public FixedText {
public:
    using FixedText::FixedText;

    // The normal colours are the label's own.
    QColor StdTextColor() const { return TextColor(); }
    QColor StdBackground() const { return Background(); }
    void StdTextColor(const QColor& color) { TextColor(color); }
    void StdBackground(const QColor& color) { Background(color); }

    QColor SelTextColor, SelBackground;

    void MouseEnter() override;
    void MouseExit() override;
};

/// A blue label that opens its link, or else its caption, in the desktop's program for it.
class FixedTextHyperLink : public FixedTextSpecial {
public:
    explicit FixedTextHyperLink(QWidget* parent, int frame = QFrame::NoFrame);

    QString Link;

    void OpenLink() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
};

/// Mixed into a window that wants the Alt keys pressed on its FixedTextPB.
class FixedTextOwner {
public:
    virtual void FixedTShortcut(int key) = 0;

protected:
    ~FixedTextOwner() = default;
};

/// The mix-in of a label or picture that acts as a button.
class Clickable {
public:
    /// Runs when the control was given no command.
    std::function<void()> symMethod;

protected:
    /// A release of the left button over the control calls the window's ButtonsClick, then the command.
    void Released(Control& control, const QMouseEvent& event) const;
};

class FixedTextPB : public FixedTextSpecial, public Clickable {
public:
    explicit FixedTextPB(QWidget* parent, int frame = QFrame::NoFrame);

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent* event) override { Released(*this, *event); }
    void keyPressEvent(QKeyEvent* event) override;
};

class FTPBBackToMainMenu : public FixedTextPB {
public:
    using FixedTextPB::FixedTextPB;
    void PostCreate() override { Caption(Tr("Kembali Ke Menu Utama", "Back To Main Menu")); }
};

/// Sinks by a pixel while it is pressed.
class FixedBitmapPB : public FixedBitmap, public Clickable {
public:
    explicit FixedBitmapPB(QWidget* parent, const QString& image = {});

    /// Moves its resting place.
    void Origin(QPoint origin);
    /// Takes where it is as its resting place.
    void SaveOrigin() { resting_place_ = pos(); }
    /// Returns it there.
    void ClearBorder();
    /// Draws a frame just around the resting place, with a painter on the control's window.
    void Border(QPainter& window, const QPen& top_left, const QPen& bottom_right) const;

    void MouseExit() override { ClearBorder(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint resting_place_;
    bool sunk_ = false;
};
