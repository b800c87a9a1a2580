#include "ui/controls/spinner.h"

#include "ui/framework/window.h"

VerticalSpinner::VerticalSpinner(QWidget* parent) : ControlOf(parent) {
    lineEdit()->hide();
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    setMaximum(100);
}

void VerticalSpinner::stepBy(int steps) {
    ControlOf::stepBy(steps);
    if (Window* owner = Owner()) {
        owner->VerticalSpin(*this);
    }
}

void VerticalSpinner::MEvent_Spinner() {
    if (field_) {
        field_->Value(Value());
        field_->selectAll();
    }
}
