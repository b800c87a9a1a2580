#include "ui/controls/time_fields.h"

#include "platform/system/clock.h"
#include "ui/controls/entry_rules/keys.h"
#include "ui/framework/input_filter.h"

SLETime24::SLETime24(QWidget* parent, const QString& picture) : SingleLineEdit(parent) {
    BeepUnless("0123456789+-. ");
    Picture(picture);
    Value("00:00:00");
}

QString SLETime24::ValueValidate(const QString& time) const {
    return ValueGet(CarriedTime(ValueGet(time)));
}

void SLETime24::WriteValue(const ::Value& value) {
    SingleLineEdit::WriteValue(ValueValidate(value.AsText()));
}

bool SLETime24::DispatchString(const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_F12)) {
        Value(sys::Time());
    } else if (const std::optional<Step> step = StepOf(key)) {
        Value(SteppedTime(text(), *step));
    } else {
        return SingleLineEdit::DispatchString(key);
    }
    SelectFull();
    return true;
}

void SLETime24::FocusChange(bool got_focus) {
    SingleLineEdit::FocusChange(got_focus);
    if (!got_focus) {
        Value(CompletedTime(text()));
    }
}

SLETime24Running::SLETime24Running(QWidget* parent) : SingleLineEdit(parent) {
    TabStop(false);
    ReadOnly(true);
    Picture("99:99:99");
    Value(sys::Time());
    connect(&timer_, &QTimer::timeout, this, [this] { Value(sys::Time()); });
    TimerSet();
}

void SLETime24Running::TimerSet() {
    timer_.start(std::chrono::seconds(1));
}

void SLETime24Running::Destroy() {
    TimerKill();
    SingleLineEdit::Destroy();
}
