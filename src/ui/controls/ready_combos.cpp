#include "ui/controls/ready_combos.h"

#include "data/position.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "ui/controls/single_line_edit.h"

CBBulan::CBBulan(QWidget* parent) : ComboBox(parent) {
    for (int month = 1; month <= 12; ++month) {
        AddItem(MonthText(month, true), 0, month);
    }
}

CBMataUang::CBMataUang(QWidget* parent) : ComboBox(parent) {
    // On No it lists nothing; the box has said that the list was not read.
    if (const auto list = List_MaUang(true, kListStays.Text()))
        FillUsing(ItemsOf(*list));
}

CBMUTanpaDasar::CBMUTanpaDasar(QWidget* parent) : ComboBox(parent) {
    if (const auto list = List_MaUang(false, kListStays.Text()))
        FillUsing(ItemsOf(*list));
}

CBBahasaLaporan::CBBahasaLaporan(QWidget* parent) : ComboBox(parent) {
    AddItem(Tr("Indonesia", "Indonesian"), 0, kIndonesian);
    AddItem("English", LanguageGet() == kEnglish ? 1 : 2, kEnglish);
}

CBDay::CBDay(QWidget* parent) : ComboBox(parent) {
    FillUsing(ItemsOf(RetDOW(true)));
    CurrentItemNo(1);
}

Value CBDay::ReadValue() const {
    const ::Value day = ComboBox::ReadValue();
    return SundayAs7 || day.IsEmpty() ? day : day.AsInt() % 7 + 1;
}

void CBMonthYear::Month(int last_month) {
    month_ = last_month;
    AssignItems();
}

void CBMonthYear::Year(int year) {
    year_ = year;
    AssignItems();
}

void CBMonthYear::AssignItems() {
    if (year_ == 0 || month_ == 0) {
        return;
    }
    ListItems months;
    for (int month = 1; month <= month_; ++month) {
        months.push_back({RetMonthYear(MonthYear::MMMMYYYY, {}, month, year_), month});
    }
    FillUsing(months);
    InitValue();
}

QString CBMonthYear::YYYYMM() const {
    return RetMonthYear(MonthYear::YYYYMM, {}, Value().AsInt(), year_);
}

int CBMonthYear::EOM() const {
    return Value().IsEmpty() || year_ == 0 ? 0 : ::EOM({}, Value().AsInt(), year_);
}

void CBDate::SLETanggal(SingleLineEdit& day) {
    day_ = &day;
    AssignRange();
}

void CBDate::AssignRange() {
    if (day_) {
        day_->SLERange(Range(1, EOM()));
    }
}

void CBDate::MEvent_SelChange() {
    AssignRange();
    CBMonthYear::MEvent_SelChange();
}

Date CBDate::Tanggal() const {
    if (!IsEnable() || !day_) {
        return {};
    }
    return VOSToD(YYYYMM() + QString::number(VOVal(day_->CurrentText()).ToInt()).rightJustified(2, '0'));
}
