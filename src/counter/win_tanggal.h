#pragma once

#include "ui/controls/date_fields.h"
#include "ui/framework/dialog_window.h"

// The dialogs that ask for the date (tanggal) or the period of a report. Both start at today, and end with
// the result 1 on OK; only then are their dates set.

class WinTanggal1 : public DialogWindow {
public:
    explicit WinTanggal1(QWidget* owner);

    void ButtonOK();

    Date dTanggal;

protected:
    void PostInit() override;

private:
    Control& frame_;
    SLETanggal& oDCTanggal;
    SingleLineEdit& oDCTanggalEx;
};

class WinTanggal2 : public DialogWindow {
public:
    explicit WinTanggal2(QWidget* owner);

    /// Refuses a period that ends before it begins.
    void ButtonOK();

    Date dTanggal1, dTanggal2;

protected:
    void PostInit() override;

private:
    Control& frame_;
    SLETanggalSearch& oDCTanggal1;
    SLETanggal& oDCTanggal2;
};
