#include "counter/splash_screen.h"

#include <QTimer>

#include "ui/framework/bitmaps.h"

SplashScreen::SplashScreen(QWidget* owner)
    : PlainDialog(
          owner,
          {"SplashScreen", 380, 172, "Dialog Caption", gui::kTopmost | gui::kNoActivate | gui::kNoWait},
          "App_Icon") {
    AddWith<FixedBitmap>({"Picture", {0, 0, 380, 172}}, "Splash_Bmp");
}

void SplashScreen::Show() {
    QTimer::singleShot(std::chrono::seconds(1), this, &SplashScreen::Timer);
    PlainDialog::Show();
}
