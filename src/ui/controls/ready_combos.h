#pragma once

// The combo boxes that fill themselves.

#include "data/db_mauang.h"
#include "ui/controls/combo_box.h"

class SingleLineEdit;

/// The months (bulan), 1 to 12.
class CBBulan : public ComboBox {
public:
    explicit CBBulan(QWidget* parent);
};

/// The currencies (mata uang) there are when it is made, by their IDs.
class CBMataUang : public ComboBox {
public:
    explicit CBMataUang(QWidget* parent);
};

/// The currencies without the base currency (tanpa dasar).
class CBMUTanpaDasar : public ComboBox {
public:
    explicit CBMUTanpaDasar(QWidget* parent);
};

/// The language codes for a report (bahasa laporan), the current one first.
class CBBahasaLaporan : public ComboBox {
public:
    explicit CBBahasaLaporan(QWidget* parent);
};

/// The days of the week, Monday being 1.
class CBDay : public ComboBox {
public:
    explicit CBDay(QWidget* parent);

    /// False makes Sunday read as 1 and Monday as 2. Assigning always counts from Monday.
    bool SundayAs7 = true;

protected:
    ::Value ReadValue() const override;
};

/// The months of one year up to a given one. Empty until both are given.
class CBMonthYear : public ComboBox {
public:
    using ComboBox::ComboBox;

    void Month(int last_month);
    void Year(int year);
    void AssignItems();

    QString YYYYMM() const;
    /// The selected month's count of days, or 0.
    int EOM() const;

private:
    int month_ = 0, year_ = 0;
};

/// With an entry field for the day, which it keeps within the selected month.
class CBDate : public CBMonthYear {
public:
    using CBMonthYear::CBMonthYear;

    void SLETanggal(SingleLineEdit& day);
    void AssignRange();
    /// The date; empty while the control is disabled or there is no such day.
    Date Tanggal() const;

    void MEvent_SelChange() override;

protected:
    void CurrentItemSet() override { AssignRange(); }

private:
    SingleLineEdit* day_ = nullptr;
};
