#include "ui/controls/period_fields.h"

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "platform/runtime/text.h"
#include "platform/system/clock.h"
#include "ui/controls/entry_rules/keys.h"

namespace {

QString ZeroPadded(int number, int width) {
    return PadL(QString::number(number), width, u'0');
}

QString MonthAndYear(int month, int year) {
    return MonthText(month, true) + u' ' + ZeroPadded(year, 4);
}

} // namespace

// SLEBulanTahun

void SLEBulanTahun::ValueBulan(int month) {
    wBulan = month;
    AssignValue();
}

void SLEBulanTahun::ValueTahun(int year) {
    wTahun = year;
    AssignValue();
}

void SLEBulanTahun::AssignValue() {
    Value(MonthAndYear(wBulan, wTahun));
}

QString SLEBulanTahun::ValueEx() const {
    return ZeroPadded(wTahun, 4) + ZeroPadded(wBulan, 2);
}

// SLEMonthYear

SLEMonthYear::SLEMonthYear(QWidget* parent) : SingleLineEdit(parent) {
    Picture("999999");
    Value("000000");
}

QString SLEMonthYear::ReturnCurrentFormat(int year_month) const {
    const QString digits = ZeroPadded(year_month, 6);
    return FormatMMYYYY ? digits.right(2) + digits.left(4) : digits;
}

int SLEMonthYear::YearMonthOf(const QString& shown) const {
    const int year = (FormatMMYYYY ? shown.mid(2, 4) : shown.left(4)).toInt();
    const int month = (FormatMMYYYY ? shown.left(2) : shown.mid(4, 2)).toInt();
    return year * 100 + month;
}

void SLEMonthYear::WriteValue(const ::Value& value) {
    if (const int year_month = YearMonthOf(value.AsText()); year_month > 0) {
        ToolTipText(MonthAndYear(year_month % 100, year_month / 100));
    }
    SingleLineEdit::WriteValue(value.AsText());
}

bool SLEMonthYear::DispatchString(const QKeyEvent& key) {
    const std::optional<Step> step = StepOf(key);
    if (!step) {
        return SingleLineEdit::DispatchString(key);
    }
    Value(ReturnCurrentFormat(SteppedMonth(YearMonthOf(text()), *step)));
    SelectFull();
    return true;
}

void SLEMonthYear::FocusChange(bool got_focus) {
    SingleLineEdit::FocusChange(got_focus);
    if (!got_focus) {
        const int year_month = YearMonthOf(text()), month = year_month % 100;
        Value(ReturnCurrentFormat(month >= 1 && month <= 12 ? year_month : 0));
    }
}

// SLEDay

SLEDay::SLEDay(QWidget* parent) : SingleLineEdit(parent) {
    Picture("99");
}

void SLEDay::FocusChange(bool got_focus) {
    SingleLineEdit::FocusChange(got_focus);
    if (!got_focus) {
        Value(VOSToD(YearMonth + ZeroPadded(VOVal(text()).ToInt(), 2)).Day());
    }
}

// SLEWeek

SLEWeek::SLEWeek(QWidget* parent) : SingleLineEdit(parent) {
    Value(sys::Today());
}

void SLEWeek::SLEEx(SingleLineEdit& week_later) {
    week_later_ = &week_later;
    AssignEx();
}

void SLEWeek::AssignEx() {
    if (week_later_) {
        week_later_->Value(Held().AsDate() + 7);
    }
}

void SLEWeek::WriteValue(const ::Value& value) {
    SingleLineEdit::WriteValue(value);
    AssignEx();
}

void SLEWeek::FocusChange(bool got_focus) {
    SingleLineEdit::FocusChange(got_focus);
    if (!got_focus) {
        AssignEx();
    }
}
