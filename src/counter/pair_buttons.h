#pragma once

#include "ui/controls/chooser_buttons.h"

class SLENilai;

// The buttons that choose the two currencies (MU, mata uang) of an exchange.

/// The currency received. Setting its value tells the amount field.
class PBSelectMUFrom : public PBMataUang {
public:
    using PBMataUang::PBMataUang;

    SLENilai* oSLENilai = nullptr;

protected:
    void WriteValue(const ::Value& value) override;
};

/// The same for the currency paid.
class PBSelectMUTo : public PBMataUang {
public:
    using PBMataUang::PBMataUang;

    SLENilai* oSLENilai = nullptr;

protected:
    void WriteValue(const ::Value& value) override;
};

/// Stands for a pair of currencies.
class PBShortcutMU : public PushButtonBitmap {
public:
    using PushButtonBitmap::PushButtonBitmap;

    /// Unless both currencies exist, the button is disabled and keeps the pair it had.
    void AssignMU(int from_id, int to_id);
    /// Both are 0 until a pair has been assigned.
    int MUFrom() const { return dwMUFrom; }
    int MUTo() const { return dwMUTo; }

private:
    int dwMUFrom = 0, dwMUTo = 0;
};
