#pragma once

#include "ui/framework/dialog_window.h"

class CurrencyPage;
class RatePage;
class TabControl;

/// Currencies and their rates, each on a page that only a user with its right gets. Every entry is stored as
/// it is made. Afterwards the owner reloads the rate board and calls SLENilai::RefreshRates.
class WinMataUangKurs : public DialogWindow {
public:
    explicit WinMataUangKurs(QWidget* owner);

    void TabSelect(Control& tabs) override;

    TabControl& oDCTab;

protected:
    void PostShowDialog() override;
    bool QueryClose() override;

private:
    CurrencyPage* currencies_ = nullptr;
    RatePage* rates_ = nullptr;
};
