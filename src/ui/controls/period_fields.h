#pragma once

#include <QPointer>

#include "ui/controls/single_line_edit.h"

/// Shows a month ("bulan") by its name, and a year ("tahun").
class SLEBulanTahun : public SingleLineEdit {
public:
    using SingleLineEdit::SingleLineEdit;

    void ValueBulan(int month);
    void ValueTahun(int year);
    /// "YYYYMM".
    QString ValueEx() const;

private:
    void AssignValue();

    int wBulan = 0, wTahun = 0;
};

/// A month as a text of six digits, named in the tool tip. "+" and "-" step a month, PageDown and PageUp a
/// year. A month that does not exist becomes "000000" when the field is left.
class SLEMonthYear : public SingleLineEdit {
public:
    explicit SLEMonthYear(QWidget* parent);

    /// YYYYMM in the order that the field shows.
    QString ReturnCurrentFormat(int year_month) const;

    bool FormatMMYYYY = false;

protected:
    void WriteValue(const ::Value& value) override;
    bool DispatchString(const QKeyEvent& key) override;
    void FocusChange(bool got_focus) override;

private:
    int YearMonthOf(const QString& shown) const;
};

/// A day of a given month, as a number. One that the month lacks becomes 0 when the field is left.
class SLEDay : public SingleLineEdit {
public:
    explicit SLEDay(QWidget* parent);

    /// "YYYYMM".
    QString YearMonth;

protected:
    void FocusChange(bool got_focus) override;
};

/// A date, at first today, that keeps another field one week later.
class SLEWeek : public SingleLineEdit {
public:
    explicit SLEWeek(QWidget* parent);

    void SLEEx(SingleLineEdit& week_later);

protected:
    void WriteValue(const ::Value& value) override;
    void FocusChange(bool got_focus) override;

private:
    void AssignEx();

    QPointer<SingleLineEdit> week_later_;
};
