#pragma once

#include "ui/framework/plain_dialog.h"

/// The program's picture, over everything for a second. The start goes on beneath it, and keeps the keys. The
/// first box of the start ends it at once, so that no box is ever beneath it.
class SplashScreen : public PlainDialog {
public:
    explicit SplashScreen(QWidget* owner = nullptr);

    void Show() override;
    void Timer() { EndDialog(); }

protected:
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
