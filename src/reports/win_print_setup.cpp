#include "reports/win_print_setup.h"

#include "reports/print_settings.h"

WinPrintSetup::WinPrintSetup(QWidget* owner, int copies, int print_to)
    : DialogWindow(owner, {"WinPrintSetup", 200, 82, "Report Set"}), copies_(copies), print_to_(print_to) {
    oDCNumberCopies.Picture("999 copies");
    oDCNumberCopies.Value(copies);
    for (const PrintToChoice& choice : PrintToChoices())
        oDCPrintTo.addItem(choice.label.Text(), int(choice.mode));
    oDCPrintTo.setCurrentIndex(oDCPrintTo.findData(std::min<int>(print_to, kToPreview)));
}

void WinPrintSetup::ButtonOk() {
    copies_ = oDCNumberCopies.Value().AsInt();
    print_to_ = oDCPrintTo.currentData().toInt();
    EndDialog(1);
}
