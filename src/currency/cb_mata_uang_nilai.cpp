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
    TellAmount();
}

void CBMataUangNilai::TellAmount() {
    if (amount_)
        amount_->DBMaUang(DBMaUang());
}
