#pragma once

#include "counter/pair_buttons.h"
#include "counter/transaction_grids.h"
#include "currency/conversion_fields.h"
#include "currency/jpeg_show.h"
#include "ui/controls/fixed_text.h"
#include "ui/framework/dialog_window.h"

/// The controls of the main window and how they are linked. WinStart gives them their commands.
class CounterForm : public DialogWindow {
protected:
    explicit CounterForm(QWidget* owner);

public:
    BTotalBayar& oDCBTerima = Add<BTotalBayar>({"BTerima", {2, 219, 131, 140}});
    BTransaksi& oDCBTransaksi = Add<BTransaksi>({"BTransaksi", {133, 219, 413, 140}});
    BTotalTerima& oDCBBayar = Add<BTotalTerima>({"BBayar", {546, 219, 131, 140}});
};
