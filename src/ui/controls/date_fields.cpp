#include "ui/controls/date_fields.h"

#include "foundation/dates.h"
#include "platform/system/clock.h"
#include "ui/controls/entry_rules/steps.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/month_calendar.h"

namespace {

Date LimitOr(const Value& limit, Date otherwise) {
    return limit.IsEmpty() ? otherwise : limit.AsDate();
}

} // namespace

// SLEDateEntry

SLEDateEntry::SLEDateEntry(QWidget* parent) : BComboEdit(parent) {
    Value(Date());
}

void SLEDateEntry::OnChoiceOpen() {
    TampilList();
}

void SLEDateEntry::TampilList() {
    if (!CanChange() || IsChoiceOpen()) {
        return;
    }
    BComboEdit::OnChoiceOpen();
    auto* picker = new WinListDatePicker(*this);
    Date selection = Held().AsDate();
    if (const auto& range = SLERange()) {
        const Date high = LimitOr(range->Max(), {2999, 12, 31});
        picker->oDCTanggal.setDateRange(LimitOr(range->Min(), FloorDate()).ToQDate(), high.ToQDate());
        selection = LimitOr(selection, high);
    }
    picker->oDCTanggal.Value(selection);
    picker->Show();
}

void SLEDateEntry::DateSelect(Date date) {
    if (CanChange()) {
        Value(date);
    }
}

// WinListDatePicker

WinListDatePicker::WinListDatePicker(SLEDateEntry& field)
    : BComboEditChoice(&field, {"WinListDatePicker", 135, 96}),
      oDCTanggal(Add<MonthCalendar>({"Tanggal", {0, 0, 135, 96}, {}, {{"Tahoma", 8}}})) {
    TrapEnterKey = false;
    connect(&oDCTanggal, &QCalendarWidget::clicked, this, &WinListDatePicker::ButtonPilih);
    connect(&oDCTanggal, &QCalendarWidget::activated, this, &WinListDatePicker::ButtonPilih);
}

void WinListDatePicker::ButtonPilih() {
    if (auto* field = dynamic_cast<SLEDateEntry*>(OwnerControl())) {
        field->DateSelect(oDCTanggal.Value().AsDate());
    }
    DoClose(true);
}

// SLETanggal

SLETanggal::SLETanggal(QWidget* parent) : SLEDateEntry(parent) {
    Value(sys::Today());
}

void SLETanggal::SLEInfoEx(SingleLineEdit& field) {
    info_field_ = &field;
    AssignInfoEx();
}

void SLETanggal::FTInfoHari(FixedText& label) {
    day_label_ = &label;
    AssignInfoEx();
}

void SLETanggal::FTInfoEx(FixedText& label) {
    date_label_ = &label;
    AssignInfoEx();
}

void SLETanggal::AssignInfoEx() {
    const Date date = Held().AsDate();
    const auto unless_empty = [date](const QString& text) { return date.IsEmpty() ? QString() : text; };
    if (info_field_) {
        const int layout = ShowLongText ? kDateLongWithDay : kDateShortWithDay;
        info_field_->Value(unless_empty(RetDateString(date, layout)));
    }
    if (day_label_) {
        day_label_->Caption(unless_empty(DayTextEx(date, true).toUpper()));
    }
    if (date_label_) {
        date_label_->Caption(unless_empty(RetDateString(date, kDateLong).toUpper()));
    }
}

void SLETanggal::WriteValue(const ::Value& value) {
    SLEDateEntry::WriteValue(value.AsDate());
    AssignInfoEx();
}

void SLETanggal::FocusChange(bool got_focus) {
    SLEDateEntry::FocusChange(got_focus);
    if (!got_focus) {
        AssignInfoEx();
    }
}

// Periods

void SLEFromTo::FocusChange(bool got_focus) {
    SLETanggal::FocusChange(got_focus);
    if (!got_focus && second_ && second_->Value().IsEmpty()) {
        second_->Value(Value());
    }
}

void SLETanggalSearch::SLETanggal2(SingleLineEdit& second) {
    SLEFromTo::SLETanggal2(second);
    second.Value(Value());
}
