#include "counter/pair_buttons.h"

#include "currency/currencies.h"

void PBSelectMU::Reload() {
    FillItems();
    if (liValue != 0 && !IsValueExist(liValue))
        Caption("...");
    WriteValue(liValue);
}

void PBSelectMU::WriteValue(const ::Value& value) {
    PBMataUang::WriteValue(value);
    if (oSLENilai)
        (oSLENilai->*assign_)(DBMaUang());
}

void PBShortcutMU::AssignMU(int from_id, int to_id) {
    const auto code = [](int id) { return id > 0 ? Return_MaUang(id) : kNoCurrencyCode; };
    const QString from = code(from_id), to = code(to_id);
    const bool valid = from != kNoCurrencyCode && to != kNoCurrencyCode;
    if (valid) {
        dwMUFrom = from_id;
        dwMUTo = to_id;
    }
    Captions(valid ? from + " >> " + to : QString("..."));
    Enable(valid);
}
