#pragma once

#include "ui/framework/plain_dialog.h"

/// The program's picture, over everything for a second. The start goes on beneath it, and keeps the keys. A
/// box or window that asks the user something ends it at once, so that nothing waits for an answer beneath
/// it.
class SplashScreen : public PlainDialog {
public:
    explicit SplashScreen(QWidget* owner = nullptr);

    void Show() override;
    void Timer() { EndDialog(); }

protected:
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
