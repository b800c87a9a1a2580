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

    /// The date whose rates hold.
    void Tanggal(Date date);
    /// The currency received, and the currency paid.
    void DBMaUang(const ::DBMaUang& currency);
    void DBMaUang3(const ::DBMaUang& currency);
    /// Reads both currencies and their rate again, after currencies, rates or settings may have changed.
    void RefreshRates();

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
