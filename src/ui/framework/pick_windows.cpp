#include "ui/framework/pick_windows.h"

#include <QKeyEvent>
#include <QScreen>

#include "ui/framework/input_filter.h"

namespace {

/// The first pixel beyond the rectangle; QRect's own right() and bottom() are the last inside.
int Right(const QRect& rectangle) {
    return rectangle.x() + rectangle.width();
}

int Bottom(const QRect& rectangle) {
    return rectangle.y() + rectangle.height();
}

bool StartsFarRight(const QRect& control, const QRect& work_area, int) {
    constexpr int kFarRightPercent = 60;
    return control.x() * 100 >= Right(work_area) * kFarRightPercent;
}

bool HasRoomToTheLeft(const QRect& control, const QRect&, int width) {
    return Right(control) >= width;
}

} // namespace

DropDownWindow::DropDownWindow(QWidget* control, const WindowSpec& spec, AlignsRight aligns_right)
    : DialogWindow(control, {spec.name, spec.width, spec.height, spec.caption, gui::kBare}),
      control_(control),
      aligns_right_(aligns_right) {
    SetPosToControl();
}

void DropDownWindow::SetPosToControl() {
    if (!control_) {
        return;
    }
    const QRect control(control_->mapToGlobal(QPoint()), control_->size());
    const QRect work_area = control_->screen()->availableGeometry();
    const bool above = Bottom(control) + height() > Bottom(work_area) && control.y() > height();
    const int x = aligns_right_(control, work_area, width())
                      ? Right(control) - width()
                      : std::min(control.x(), Right(work_area) - width());
    move(x, above ? control.y() - height() : Bottom(control));
    if (isVisible()) {
        raise();
    }
}

bool DropDownWindow::CheckKeyEvent(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Escape) {
        return DialogWindow::CheckKeyEvent(key);
    }
    DoClose();
    return true;
}

void DropDownWindow::Deactivate() {
    DoClose();
}

BComboEditChoice::BComboEditChoice(QWidget* control, const WindowSpec& spec)
    : DropDownWindow(control, spec, StartsFarRight) {
    if (auto* field = dynamic_cast<ChoiceOwner*>(control)) {
        field->Choice(this);
    }
}

void BComboEditChoice::Show() {
    if (lWinCari && !HasStyle(gui::kNoActivate)) {
        SetStyle(gui::kNoActivate);
    }
    SetPosToControl();
    DialogWindow::Show();
}

void BComboEditChoice::DoClose(bool accept) {
    // The first answer stands: a choice is usually followed by the loss of the focus.
    if (lWinCari || std::exchange(close_posted_, true)) {
        return;
    }
    if (auto* field = dynamic_cast<ChoiceOwner*>(OwnerControl())) {
        const auto tell_field = [field, accept] { field->ChoiceClosed(accept); };
        QMetaObject::invokeMethod(OwnerControl(), tell_field, Qt::QueuedConnection);
    } else {
        EndDialog();
    }
}

DialogWindowPilih::DialogWindowPilih(QWidget* control, const WindowSpec& spec)
    : DropDownWindow(control, spec, HasRoomToTheLeft) {}

void DialogWindowPilih::DoClose(bool accept) {
    EndDialog(accept ? 1 : 0);
    if (auto* control = dynamic_cast<Control*>(OwnerControl())) {
        control->SetFocus();
    }
}

bool DialogWindowPilih::CheckKeyEvent(const QKeyEvent& key) {
    if (!Shown() || !IsEnter(key)) {
        return DropDownWindow::CheckKeyEvent(key);
    }
    DoClose(true);
    return true;
}
