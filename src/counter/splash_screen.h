#pragma once

#include "ui/framework/plain_dialog.h"

/// The program's picture, over everything for a second. The start goes on beneath it, and keeps the keys.
class SplashScreen : public PlainDialog {
public:
    explicit SplashScreen(QWidget* owner = nullptr);

    void Show() override;
    void Timer() { EndDialog(); }
};
