#include "currency/cb_mata_uang_nilai.h"

void CBMataUangNilai::SLENilai(::SLENilai& amount) {
    amount_ = &amount;
    TellAmount();
}

void CBMataUangNilai::MEvent_SelChange() {
    TellAmount();
    CBMataUang::MEvent_SelChange();
}

void CBMataUangNilai::CurrentItemSet() {
    CBMataUang::CurrentItemSet();
    TellAmount();
}

void CBMataUangNilai::WriteValue(const ::Value& value) {
    CBMataUang::WriteValue(value);
    // Unless the item set has told it, or has gone back after a No.
    if (Value().AsInt() != told_)
        TellAmount();
}

void CBMataUangNilai::TellAmount() {
    if (!amount_ || going_back_)
        return;
    const int id = Value().AsInt();
    const Result<::DBMaUang> currency = Return_DBMaUang(id, kRateNotRead.Text());
    if (currency && amount_->DBMaUang(*currency)) {
        told_ = id;
        return;
    }
    // Where the currency or its rate was not read, the combo goes back to the currency that the amount is
    // still in.
    going_back_ = true;
    CBMataUang::WriteValue(told_);
    going_back_ = false;
}
