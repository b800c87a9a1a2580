#include "counter/pair_buttons.h"

#include "currency/currencies.h"

bool PBSelectMU::Reload() {
    if (!FillItems())
        return false;
    if (liValue != 0 && !IsValueExist(liValue))
        Caption("...");
    WriteValue(liValue);
    return true;
}

void PBSelectMU::WriteValue(const ::Value& value) {
    const int before = liValue;
    PBMataUang::WriteValue(value);
    if (!oSLENilai)
        return;
    // Where the currency or its rate was not read, the button goes back to the currency that the amounts
    // are still in.
    const Result<::DBMaUang> currency = Return_DBMaUang(liValue, kRateNotRead.Text());
    if (!currency || !(oSLENilai->*assign_)(*currency))
        Untold(before);
}

void PBSelectMU::Untold(int id) {
    if (IsValueExist(id)) {
        PBMataUang::WriteValue(id);
    } else {
        liValue = id;
        Caption("...");
    }
}

bool PBShortcutMU::AssignMU(int from_id, int to_id) {
    const auto code = [](int id) -> Result<QString> {
        return id > 0 ? CodeOrAsk(id, kRateNotRead.Text()) : kNoCurrencyCode;
    };
    const Result<QString> from = code(from_id);
    const Result<QString> to = from ? code(to_id) : from.Error();
    if (!to)
        return false;
    const bool valid = *from != kNoCurrencyCode && *to != kNoCurrencyCode;
    if (valid) {
        dwMUFrom = from_id;
        dwMUTo = to_id;
    }
    Captions(valid ? *from + " >> " + *to : QString("..."));
    Enable(valid);
    return true;
}
