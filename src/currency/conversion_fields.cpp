#include "currency/conversion_fields.h"

#include <QScopedValueRollback>

#include "currency/currencies.h"

namespace {

void MakeNumberField(SingleLineEdit& field, const QString& picture) {
    field.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field.Picture(picture);
    field.Value(0);
}

/// A field that already shows the number is left alone: the cashier may be halfway through its decimals.
void ShowNumber(SingleLineEdit* field, const Decimal& number) {
    if (field && field->Value().AsNumber() != number)
        field->ValueSystemEntry(number);
}

} // namespace

SLEKursNilai::SLEKursNilai(QWidget* parent) : SingleLineEdit(parent) {
    MakeNumberField(*this, kRatePicture);
}

SLENilai3::SLENilai3(QWidget* parent) : SingleLineEdit(parent) {
    MakeNumberField(*this, kAmountPicture);
}

SLENilai::SLENilai(QWidget* parent) : SingleLineEdit(parent) {
    MakeNumberField(*this, kAmountPicture);
    Follow(*this, &Conversion::TypeReceived);
}

void SLENilai::SLEKurs(SLEKursNilai& rate) {
    rate_ = &rate;
    Follow(rate, &Conversion::TypeRate);
}

void SLENilai::SLENilai3(::SLENilai3& paid) {
    paid_ = &paid;
    Follow(paid, &Conversion::TypePaid);
}

void SLENilai::InfoKurs(Control& label) {
    info_ = &label.Widget();
    ShowAll();
}

bool SLENilai::Tanggal(Date date) {
    const bool read = conversion_.SetDay(date);
    ShowNumbers();
    return read;
}

bool SLENilai::DBMaUang(const ::DBMaUang& currency) {
    return Pair(currency, conversion_.PaidCurrency());
}

bool SLENilai::DBMaUang3(const ::DBMaUang& currency) {
    return Pair(conversion_.ReceivedCurrency(), currency);
}

bool SLENilai::Pair(const ::DBMaUang& received, const ::DBMaUang& paid) {
    if (!conversion_.SetPair(received, paid))
        return false;
    ShowAll();
    return true;
}

bool SLENilai::RefreshRates() {
    const Result<::DBMaUang> received =
        CurrencyByIDOrAsk(conversion_.ReceivedCurrency().dwID, kRateNotRead.Text());
    if (!received)
        return false;
    const Result<::DBMaUang> paid = CurrencyByIDOrAsk(conversion_.PaidCurrency().dwID, kRateNotRead.Text());
    return paid && Pair(*received, *paid);
}

void SLENilai::Follow(SingleLineEdit& field, void (Conversion::*type)(const Decimal&)) {
    connect(&field, &QLineEdit::textChanged, this, [this, &field, type] {
        if (showing_)
            return;
        (conversion_.*type)(field.Value().AsNumber());
        ShowNumbers();
    });
}

void SLENilai::ShowNumbers() {
    const QScopedValueRollback showing(showing_, true);
    ShowNumber(this, conversion_.Received());
    ShowNumber(rate_, conversion_.Rate());
    ShowNumber(paid_, conversion_.Paid());
}

void SLENilai::ShowAll() {
    ShowNumbers();
    auto* label = dynamic_cast<Control*>(info_.data());
    if (!label)
        return;
    const QString remark = CatatanKurs().isEmpty() ? QString() : "\n" + CatatanKurs();
    label->Caption("KURS" + remark);
    label->CapEnglish("RATE" + remark);
}
