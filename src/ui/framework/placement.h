#pragma once

class QWidget;
namespace gui {
class Form;
}

// Where a window stands and how it comes into view.

/// On its owner, or on the screen when it has none.
void MoveToCenter(QWidget& window);
void MoveToScreenCenter(QWidget& window);
/// To (0, 0).
void MoveToTop(QWidget& window);
/// Inside that corner of the desktop's work area.
void MoveToLeftBottom(QWidget& window);
void MoveToRightBottom(QWidget& window);
void MoveToRightTop(QWidget& window);

/// From 0, invisible, to 255, opaque.
void TransparentSet(QWidget& window, int alpha);
void TransparentReset(QWidget& window);

enum class Animation { Blend, SlideRight, SlideLeft, SlideDown, SlideUp };

/// Brings the window into view, or with `hide` takes it away, and returns at once. A slide covers the
/// window's own length. False, with nothing done, while an earlier animation of it is still running.
bool Animate(QWidget& window, int milliseconds, Animation animation, bool hide = false);

/// The form's Show, with the animation and the focus.
void ShowAnimate(gui::Form& form, int milliseconds, Animation animation);
