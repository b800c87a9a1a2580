#pragma once

#include "currency/conversion_fields.h"
#include "ui/controls/ready_combos.h"

/// A currency combo box that gives its currency to an amount (nilai) field, whoever chooses it.
class CBMataUangNilai : public CBMataUang {
public:
    using CBMataUang::CBMataUang;

    void SLENilai(::SLENilai& amount);
    void MEvent_SelChange() override;

protected:
    void CurrentItemSet() override;
    void WriteValue(const ::Value& value) override;

private:
    void TellAmount();

    QPointer<::SLENilai> amount_;
    int told_ = 0; ///< the currency that the amount field is in
    bool going_back_ = false;
};
