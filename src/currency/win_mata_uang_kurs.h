#pragma once

#include "ui/framework/dialog_window.h"

class GridPage;
class TabControl;

/// Currencies and their rates, each on a page that only a user with its right gets. Every entry is stored as
/// it is made. Afterwards the owner reloads the rate board and calls SLENilai::RefreshRates.
class WinMataUangKurs : public DialogWindow {
public:
    explicit WinMataUangKurs(QWidget* owner);

    void TabSelect(Control& tabs) override;
    bool DispatchAccelerator(int id) override;

    TabControl& oDCTab;

protected:
    void PostShowDialog() override;
    bool QueryClose() override;

private:
    void TurnTo(int index);

    /// Null until the window is on screen, and for a user who has neither right.
    GridPage* page_ = nullptr;
};
