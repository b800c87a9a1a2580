#include "reports/win_print_setup.h"

#include "reports/print_settings.h"

WinPrintSetup::WinPrintSetup(QWidget* owner, int copies, int print_to)
    : DialogWindow(owner, {"WinPrintSetup", 200, 82, "Report Set"}), copies_(copies), print_to_(print_to) {
    oDCNumberCopies.Picture("999 copies");
    oDCNumberCopies.Value(copies);
    oDCPrintTo.FillUsing(PrintToChoices());
    oDCPrintTo.Value(std::min<int>(print_to, kToPreview));
}

void WinPrintSetup::ButtonOk() {
    copies_ = oDCNumberCopies.Value().AsInt();
    print_to_ = oDCPrintTo.Value().AsInt();
    EndDialog(1);
}
