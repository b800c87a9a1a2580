#include "ui/controls/month_calendar.h"

#include <QApplication>
#include <QPainter>

#include "platform/system/clock.h"

MonthCalendar::MonthCalendar(QWidget* parent) : ControlOf(parent) {
    setLocale(LanguageGet() == kEnglish ? QLocale::English : QLocale::Indonesian);
    setVerticalHeaderFormat(NoVerticalHeader);
    setContentsMargins(1, 1, 1, 1);
    Value(sys::Today());
    connect(qApp, &QApplication::focusChanged, &focus_watch_,
            [this](QWidget* from, QWidget* to) { FocusChange(from, to); });
}

void MonthCalendar::FocusChange(const QWidget* from, const QWidget* to) {
    // The list of months is a pop-up of the calendar's own.
    if (HideLostFocus && isAncestorOf(from) && !isAncestorOf(to) && !QApplication::activePopupWidget()) {
        Hide();
    }
}

void MonthCalendar::paintEvent(QPaintEvent*) {
    // Its parts cover all but the margin, which so becomes a frame.
    QPainter(this).fillRect(rect(), palette().dark());
}

void MonthCalendar::MEvent_SelChange() {
    for (ControlListener* listener : std::vector(listeners_)) {
        listener->ReSelChange(*this);
    }
}
