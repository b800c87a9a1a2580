#include "ui/framework/dialog_window.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "foundation/globals.h"
#include "platform/gui/status_bar.h"
#include "ui/framework/drawing.h"
#include "ui/framework/images.h"
#include "ui/framework/input_filter.h"

namespace {

constexpr int kErrorPollMs = 100;

bool IsPushButton(const Control& control) {
    return qobject_cast<QPushButton*>(&control.Widget()) != nullptr;
}

} // namespace

DialogWindow::DialogWindow(QWidget* owner, const WindowSpec& spec) : Window(owner, spec) {
    setWindowIcon(NamedIcon("Icon_Money"));
}

DialogWindow::~DialogWindow() {
    OwnerPBRestore();
}

// Life

void DialogWindow::Show() {
    Init();
    if (IsClosed()) {
        return;
    }
    if (isModal()) {
        DimOwnerButtons();
    }
    unsetCursor();
    const bool first_time = !Shown();
    Appear();
    if (first_time) {
        PostSendMethod([this] { RunAfterActive(); });
    }
    ExecModal();
}

void DialogWindow::RunAfterActive() {
    if (GlobalErrorGet()) {
        QTimer::singleShot(kErrorPollMs, this, &DialogWindow::RunAfterActive);
    } else if (!IsClosed()) {
        DoAfterActive();
    }
}

void DialogWindow::EndDialog(int result) {
    if (!IsClosed()) {
        Result(result);
        End();
    }
}

bool DialogWindow::DialogEnded() const {
    return Window::DialogEnded() || (HasStyle(gui::kChild) && Owner() && Owner()->DialogEnded());
}

void DialogWindow::EscExit() {
    if (!lAllowedEscExit || !HasStyle(gui::kSysMenu)) {
        return;
    }
    for (Control* control : GetAllControls()) {
        control->EscExitControl();
    }
    EndDialog();
}

void DialogWindow::Close() {
    OwnerPBRestore();
    Window::Close();
    background_ = {};
    DropStatusBar();
    if (Window* owner = Owner()) {
        owner->CloseWindow(*this);
    }
}

void DialogWindow::DimOwnerButtons() {
    if (!Owner()) {
        return;
    }
    for (auto* button : Owner()->findChildren<QPushButton*>()) {
        auto* control = dynamic_cast<Control*>(button);
        if (control && button->window() == Owner()->window()) {
            control->OwnerLostFocusDisable(true);
            owner_buttons_.emplace_back(button);
        }
    }
}

void DialogWindow::OwnerPBRestore() {
    for (const auto& button : std::exchange(owner_buttons_, {})) {
        if (auto* control = dynamic_cast<Control*>(button.data())) {
            control->OwnerLostFocusDisable(false);
        }
    }
}

void DialogWindow::PostSendMethod(std::function<void()> method) {
    const auto run = [this, method = std::move(method)] {
        if (!IsClosed()) {
            method();
        }
    };
    QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
}

// Look

void DialogWindow::StatusBarShow(bool show) {
    if (!StatusBar()) {
        EnableStatusBar().AddItem("Info", gui::StatusBar::kWholeWidth);
        StatusBarInfoText({});
        StatusBar()->hide();
    }
    if (StatusBar()->isHidden() == show) {
        GrowBy(show ? gui::StatusBar::kHeight : -gui::StatusBar::kHeight);
        StatusBar()->setVisible(show);
    }
}

void DialogWindow::BackgroundBitmap(const QPixmap& bitmap) {
    background_ = bitmap;
    update();
}

void DialogWindow::paintEvent(QPaintEvent*) {
    if (!background_.isNull()) {
        QPainter painter(this);
        DrawStretchBitmap(painter, background_);
    }
}

// Controls

QList<QButtonGroup*> DialogWindow::RadioGroups() const {
    return findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly);
}

bool DialogWindow::CheckKeyEvent(const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_F4, Qt::ControlModifier)) {
        SleLastLostFocusValue();
    }
    return false;
}

void DialogWindow::SleLastLostFocusValue() {
    for (Control* control : GetAllControls()) {
        control->GoTo_LastLostFocusValue();
    }
}

void DialogWindow::BeReadOnlyAllControls(const std::vector<const Control*>& except) {
    for (Control* control : GetAllControls()) {
        if (control->IsEditable() && !control->ReadOnly() && std::ranges::count(except, control) == 0) {
            control->ReadOnly(true);
        }
    }
}

// A second lock finds nothing left to change and keeps the first one's list.
void DialogWindow::ItemDisable() {
    setCursor(Qt::WaitCursor);
    for (Control* control : GetAllControls()) {
        if (control->IsEditable() && !control->ReadOnly()) {
            control->ReadOnly(true);
            busy_locked_.push_back(control);
        } else if (IsPushButton(*control) && control->IsEnable()) {
            control->Disable();
            busy_locked_.push_back(control);
        }
    }
    if (IsSysMenuEnable(gui::kSysClose)) {
        busy_locked_close_ = true;
        DisableSysMenu(gui::kSysClose);
    }
}

void DialogWindow::ItemEnable() {
    for (Control* control : std::exchange(busy_locked_, {})) {
        IsPushButton(*control) ? control->Enable() : control->ReadOnly(false);
    }
    if (std::exchange(busy_locked_close_, false)) {
        EnableSysMenu(gui::kSysClose);
    }
    unsetCursor();
}
