#include "counter/splash_screen.h"

#include <QApplication>
#include <QTimer>

#include "ui/framework/bitmaps.h"

namespace {

/// A box or a dialog, also one that only tells what the start is doing: a modal window, but not the main
/// window, which is the one form without an owner.
bool IsBox(const QWidget& window) {
    return window.isWindow() && window.isModal() &&
           (window.parentWidget() || !qobject_cast<const gui::Form*>(&window));
}

} // namespace

SplashScreen::SplashScreen(QWidget* owner)
    : PlainDialog(
          owner,
          {"SplashScreen", 380, 172, "Dialog Caption", gui::kTopmost | gui::kNoActivate | gui::kNoWait},
          "App_Icon") {
    AddWith<FixedBitmap>({"Picture", {0, 0, 380, 172}}, "Splash_Bmp");
}

void SplashScreen::Show() {
    QTimer::singleShot(std::chrono::seconds(1), this, &SplashScreen::Timer);
    qApp->installEventFilter(this);
    PlainDialog::Show();
}

void SplashScreen::Close() {
    qApp->removeEventFilter(this);
    PlainDialog::Close();
}

// The show event comes before the window is on the screen: the splash is gone before the box is there.
bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = event->type() == QEvent::Show ? qobject_cast<QWidget*>(watched) : nullptr;
    if (widget && widget != this && IsBox(*widget))
        EndDialog();
    return false;
}
