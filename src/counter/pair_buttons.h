#pragma once

#include "currency/conversion_fields.h"
#include "ui/controls/chooser_buttons.h"

// The buttons that choose the two currencies (MU, mata uang) of an exchange.

/// Setting its value tells the amount field; where that cannot read the rate, the value stays as it was. It
/// lists nothing before FillItems, so it can be made before the tables are open.
class PBSelectMU : public PBMataUang {
public:
    void PostCreate() override {}
    /// Lists the currencies anew. The chosen one shows its present code, or "..." if it has been deleted,
    /// and the amount field reads it and its rate again. False, with the list, the caption and the amount
    /// field as they were, where the user would not wait for another computer's latch on the currencies.
    bool Reload();
    /// Takes the currency without telling the amount field, for one that is told of both sides at once.
    void Untold(int id);

    SLENilai* oSLENilai = nullptr;

protected:
    using Assignment = bool (SLENilai::*)(const ::DBMaUang&);

    PBSelectMU(QWidget* parent, Assignment assign) : PBMataUang(parent), assign_(assign) {}
    void WriteValue(const ::Value& value) override;

private:
    Assignment assign_;
};

/// The currency received.
struct PBSelectMUFrom : PBSelectMU {
    explicit PBSelectMUFrom(QWidget* parent) : PBSelectMU(parent, &SLENilai::DBMaUang) {}
};

/// The currency paid.
struct PBSelectMUTo : PBSelectMU {
    explicit PBSelectMUTo(QWidget* parent) : PBSelectMU(parent, &SLENilai::DBMaUang3) {}
};

/// Stands for a pair of currencies.
class PBShortcutMU : public PushButtonBitmap {
public:
    using PushButtonBitmap::PushButtonBitmap;

    /// Unless both currencies exist, the button is disabled and keeps the pair it had. False, with the
    /// button as it was, where the user would not wait for another computer's latch on the currencies.
    bool AssignMU(int from_id, int to_id);
    /// Both are 0 until a pair has been assigned.
    int MUFrom() const { return dwMUFrom; }
    int MUTo() const { return dwMUTo; }

private:
    int dwMUFrom = 0, dwMUTo = 0;
};
