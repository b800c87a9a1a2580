#pragma once

#include "ui/framework/dialog_window.h"

/// Moves the transaction date in use one to three days back from the stored one, and then ends with the
/// result 1. Nothing is written.
class WinSetTanggalTransaksi : public DialogWindow {
public:
    explicit WinSetTanggalTransaksi(QWidget* owner);

    /// Mundur: back; hari: day. Asks first.
    void ButtonMundurHari(int days);
};
