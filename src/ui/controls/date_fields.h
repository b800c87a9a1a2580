#pragma once

#include "ui/controls/combo_edit.h"

class FixedText;
class MonthCalendar;

/// A date, at first empty, with a drop-down calendar.
class SLEDateEntry : public BComboEdit {
public:
    explicit SLEDateEntry(QWidget* parent);

    /// "Show the list": opens the calendar. This and DateSelect do nothing while the field is read-only or
    /// disabled.
    void TampilList();
    void DateSelect(Date date);

protected:
    void OnChoiceOpen() override;

private:
    bool CanChange() const { return !ReadOnly() && IsEnable(); }
};

/// The calendar of a date field. A click or Enter on a day chooses it.
class WinListDatePicker : public BComboEditChoice {
public:
    explicit WinListDatePicker(SLEDateEntry& field);

    /// "Choose".
    void ButtonPilih();

    MonthCalendar& oDCTanggal;
};

/// The date ("tanggal") field of dialogs, at first today. It writes its date out in the linked controls
/// when one is assigned and when the field is left.
class SLETanggal : public SLEDateEntry {
public:
    explicit SLETanggal(QWidget* parent);

    /// "Tuesday, 05 August 2025".
    void SLEInfoEx(SingleLineEdit& field);
    /// The day ("hari"): "TUESDAY".
    void FTInfoHari(FixedText& label);
    /// "05 AUGUST 2025".
    void FTInfoEx(FixedText& label);
    void AssignInfoEx();

    /// False shortens the month's name in SLEInfoEx.
    bool ShowLongText = true;

protected:
    void WriteValue(const ::Value& value) override;
    void FocusChange(bool got_focus) override;

private:
    QPointer<SingleLineEdit> info_field_;
    QPointer<FixedText> day_label_, date_label_;
};

/// The first date of a period. Leaving it fills the second, if that is empty.
class SLEFromTo : public SLETanggal {
public:
    using SLETanggal::SLETanggal;

    virtual void SLETanggal2(SingleLineEdit& second) { second_ = &second; }

protected:
    void FocusChange(bool got_focus) override;

private:
    QPointer<SingleLineEdit> second_;
};

/// Also gives the second field its date when the two are linked.
class SLETanggalSearch : public SLEFromTo {
public:
    using SLEFromTo::SLEFromTo;

    void SLETanggal2(SingleLineEdit& second) override;
};
