#include "ui/lists/database_window.h"

PercentBar::PercentBar(QWidget* parent) : ControlOf(parent) {
    setTextVisible(false);
    setValue(0);
}

PBClose1& DatabaseWindow::AddCloseButton(const gui::Place& place) {
    close_button_ = &Add<PBClose1>({"ButtonTutup", place}, &DatabaseWindow::ButtonTutup);
    close_button_->Disable();
    return *close_button_;
}

void DatabaseWindow::AllowClosing() {
    lFinish = true;
    close_button_->Enable();
    close_button_->SetFocus();
}
