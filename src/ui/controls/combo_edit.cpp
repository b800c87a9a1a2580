#include "ui/controls/combo_edit.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

#include "platform/gui/key_state.h"

BComboEdit::BComboEdit(QWidget* parent) : SingleLineEdit(parent) {
    setTextMargins(0, 0, style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
}

BComboEdit::~BComboEdit() {
    EndChoiceWindow();
}

// The choice

bool BComboEdit::SelectOnEnter() {
    if (!IsKeyControlPress()) {
        return false;
    }
    const auto open = [this] {
        if (!choice_open_) {
            OnChoiceOpen();
        }
    };
    QMetaObject::invokeMethod(this, open, Qt::QueuedConnection);
    return true;
}

void BComboEdit::OnChoiceOpen() {
    choice_open_ = true;
    update();
    UpdateValue();
}

void BComboEdit::ChoiceClosed(bool accepted) {
    if (choice_open_ || choice_) {
        // A click on the button takes the focus from the choice window before it reaches the field.
        closed_by_button_ = !accepted && isActiveWindow() && !(choice_ && choice_->isActiveWindow()) &&
                            GetButtonArea().contains(mapFromGlobal(QCursor::pos()));
        OnChoiceClose(accepted);
    }
}

void BComboEdit::OnChoiceClose(bool accepted) {
    if (choice_ && choice_->isActiveWindow()) {
        activateWindow();
    }
    EndChoiceWindow();
    update();
    if (auto* grid = gui::Enclosing<CellEditorOwner>(parent())) {
        grid->CellChoiceClosed(accepted);
    } else if (isVisible()) {
        SetFocus();
    }
}

void BComboEdit::EndChoiceWindow() {
    choice_open_ = false;
    if (const QPointer window = std::exchange(choice_, nullptr)) {
        window->EndDialog();
        window->deleteLater();
    }
}

void BComboEdit::Destroy() {
    EndChoiceWindow();
    SingleLineEdit::Destroy();
}

void BComboEdit::hideEvent(QHideEvent* event) {
    SingleLineEdit::hideEvent(event);
    ChoiceClosed(false);
}

// The button

QRect BComboEdit::GetButtonArea() const {
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const int button_width = textMargins().right();
    return {width() - frame - button_width, frame, button_width, height() - 2 * frame};
}

void BComboEdit::paintEvent(QPaintEvent* event) {
    SingleLineEdit::paintEvent(event);
    DoDrawButton();
}

void BComboEdit::DoDrawButton() {
    constexpr int kArrowInset = 3;
    QStylePainter painter(this);
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = GetButtonArea();
    button.state &= QStyle::State_Enabled;
    button.state |= choice_open_ ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, button);
    button.rect.adjust(kArrowInset, kArrowInset, -kArrowInset, -kArrowInset);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, button);
}

void BComboEdit::mousePressEvent(QMouseEvent* event) {
    const bool just_closed = std::exchange(closed_by_button_, false);
    if (event->button() != Qt::LeftButton || !GetButtonArea().contains(event->pos())) {
        SingleLineEdit::mousePressEvent(event);
    } else if (choice_open_) {
        OnChoiceClose(false);
    } else if (!just_closed) {
        OnChoiceOpen();
    }
}

void BComboEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (GetButtonArea().contains(event->pos())) {
        mousePressEvent(event);
    } else {
        SingleLineEdit::mouseDoubleClickEvent(event);
    }
}

void BComboEdit::mouseMoveEvent(QMouseEvent* event) {
    const bool over_button = GetButtonArea().contains(event->pos());
    setCursor(over_button ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (over_button) {
        HitTestInArea();
    } else {
        closed_by_button_ = false;
        SingleLineEdit::mouseMoveEvent(event);
    }
}
