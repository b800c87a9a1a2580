#include "currency/win_mata_uang_kurs.h"

#include <QTabBar>

#include "currency/currency_page.h"
#include "currency/look.h"
#include "currency/rate_page.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/tab_control.h"

namespace {

constexpr int kOtherPage = 1;

bool HasRight(Right right) {
    return CheckSecurity(nullptr, ActiveRightsGet(), right, false);
}

} // namespace

WinMataUangKurs::WinMataUangKurs(QWidget* owner)
    : DialogWindow(owner,
                   {"WinMataUangKurs", 632, 396, {"Mata Uang dan Kurs", "Currencies and Exchange Rates"}}),
      oDCTab(Add<TabControl>({"Tab", {4, 4, 624, 355}, {}, {gui::Bold("Tahoma", 10)}})) {
    oDCTab.SetTabSize(170, 30);
    oDCTab.setFocusPolicy(Qt::NoFocus);
    oDCTab.tabBar()->setFocusPolicy(Qt::NoFocus);
    if (HasRight(Right::MataUang))
        oDCTab.AppendTab("MataUang", Tr("Mata Uang", "Currency"), *new CurrencyPage(this));
    if (HasRight(Right::KursMataUang))
        oDCTab.AppendTab("Kurs", Tr("Kurs", "Exchange Rate"), *new RatePage(this));
    // Rates change every morning, currencies hardly ever.
    oDCTab.SelectTab("Kurs");

    const QString turning =
        oDCTab.count() > 1 ? Tr("   Ctrl+Tab: halaman lain.", "   Ctrl+Tab: the other page.") : "";
    Add<FixedText>({"Petunjuk",
                    {8, 363, 500, 29},
                    Tr("Setiap isian langsung tersimpan.", "Every entry is saved at once.") + turning,
                    kHintLook});
    AddCloseButton(*this, {518, 363, 110, 29});
    Accelerator.AddAccelerator(Qt::CTRL | Qt::Key_Tab, kOtherPage);
}

void WinMataUangKurs::PostShowDialog() {
    if (oDCTab.count() > 0)
        TurnTo(oDCTab.currentIndex());
    DialogWindow::PostShowDialog();
}

void WinMataUangKurs::TabSelect(Control&) {
    if (!page_ || oDCTab.currentWidget() == page_)
        return;
    // The page that is being left may have a question to ask, and must be in sight for it.
    const int wanted = oDCTab.currentIndex();
    oDCTab.setCurrentWidget(page_);
    TurnTo(wanted);
}

bool WinMataUangKurs::DispatchAccelerator(int id) {
    if (id != kOtherPage || oDCTab.count() < 2)
        return false;
    TurnTo(1 - oDCTab.currentIndex());
    return true;
}

void WinMataUangKurs::TurnTo(int index) {
    if (page_ && !page_->MayLeave())
        return;
    page_ = static_cast<GridPage*>(oDCTab.widget(index));
    oDCTab.setCurrentIndex(index);
    page_->Enter();
}

bool WinMataUangKurs::QueryClose() {
    return !page_ || page_->MayLeave();
}
