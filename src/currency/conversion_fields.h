#pragma once

#include <QPointer>

#include "currency/conversion.h"
#include "ui/controls/single_line_edit.h"

// The three linked fields of an exchange. Assigning a value to one of them counts as typing it.

/// The rate (kurs).
class SLEKursNilai : public SingleLineEdit {
public:
    explicit SLEKursNilai(QWidget* parent);
};

/// The amount paid.
class SLENilai3 : public SingleLineEdit {
public:
    explicit SLENilai3(QWidget* parent);
};

/// The amount (nilai) received, which holds the Conversion and keeps the other two fields in step with it.
class SLENilai : public SingleLineEdit {
public:
    explicit SLENilai(QWidget* parent);

    // Each is linked once.
    void SLEKurs(SLEKursNilai& rate);
    void SLENilai3(::SLENilai3& paid);
    /// The label that shows "RATE" and, under it, CatatanKurs.
    void InfoKurs(Control& label);

    // Each gives false where the user would not wait for another computer's latch on the rates: the fields
    // then keep what they show, pair, rate and amounts, as Conversion does.

    /// The date whose rates hold. Refused for a new date, it shows no rate rather than another day's.
    bool Tanggal(Date date);
    /// The currency received, and the currency paid.
    bool DBMaUang(const ::DBMaUang& currency);
    bool DBMaUang3(const ::DBMaUang& currency);
    /// Both at once.
    bool Pair(const ::DBMaUang& received, const ::DBMaUang& paid);
    /// Reads both currencies and their rate again, after currencies, rates or settings may have changed.
    /// Where another computer's latch keeps the currencies out, it gives false as for the rates.
    bool RefreshRates();

    /// The remark (catatan) on the rate: see Conversion::Remark.
    QString CatatanKurs() const { return conversion_.Remark(); }

private:
    void Follow(SingleLineEdit& field, void (Conversion::*type)(const Decimal&));
    void ShowNumbers();
    void ShowAll();

    Conversion conversion_;
    QPointer<SingleLineEdit> rate_, paid_;
    QPointer<QWidget> info_;
    bool showing_ = false;
};
