#pragma once

#include <QCalendarWidget>
#include <vector>

#include "ui/controls/edit.h"

/// Its value is the selected date, at first today. Assigning the empty date changes nothing.
class MonthCalendar : public ControlOf<QCalendarWidget> {
public:
    explicit MonthCalendar(QWidget* parent);

    void ReSelChangeAdd(ControlListener& listener) { listeners_.push_back(&listener); }
    bool HideLostFocus = false;

    bool TrapCursorKey() const override { return false; }
    void MEvent_SelChange() override;
    void Destroy() override { listeners_.clear(); }

protected:
    ::Value ReadValue() const override { return Date(selectedDate()); }
    void WriteValue(const ::Value& value) override { setSelectedDate(value.AsDate().ToQDate()); }
    void paintEvent(QPaintEvent* event) override;

private:
    void FocusChange(const QWidget* from, const QWidget* to);

    std::vector<ControlListener*> listeners_;
    /// Ends the watch on the focus before Qt takes the calendar's parts down.
    QObject focus_watch_;
};
