#include "reports/win_print_setup.h"

#include "reports/print_settings.h"

namespace {

constexpr int kMostCopies = 999;

} // namespace

WinPrintSetup::WinPrintSetup(QWidget* owner, int copies, int print_to)
    : DialogWindow(owner, {"WinPrintSetup", 200, 82, "Report Set"}), copies_(copies), print_to_(print_to) {
    oDCNumberCopies.setRange(0, kMostCopies);
    oDCNumberCopies.setSuffix(" copies");
    oDCNumberCopies.setButtonSymbols(QSpinBox::NoButtons);
    oDCNumberCopies.setValue(copies);
    oDCNumberCopies.selectAll();
    for (const PrintToChoice& choice : PrintToChoices())
        oDCPrintTo.addItem(choice.label.Text(), int(choice.mode));
    oDCPrintTo.setCurrentIndex(oDCPrintTo.findData(std::min<int>(print_to, kToPreview)));
}

void WinPrintSetup::ButtonOk() {
    copies_ = oDCNumberCopies.value();
    print_to_ = oDCPrintTo.currentData().toInt();
    EndDialog(1);
}
