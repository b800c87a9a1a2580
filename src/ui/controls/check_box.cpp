#include "ui/controls/check_box.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

#include "foundation/boxes.h"
#include "foundation/registry_helpers.h"
#include "platform/gui/artwork.h"
#include "platform/gui/menu.h"
#include "ui/controls/remembered_default.h"

namespace {

constexpr char kKind[] = "CheckBox";
constexpr int kMarkSide = 14;
constexpr int kCaptionIndent = 18;
constexpr int kImageGap = 4;

bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

CheckBox::CheckBox(QWidget* parent) : Toggle(parent) {
    ContextMenu(DefaultValueMenu());
}

// State

void CheckBox::SetIndeterminate(const std::vector<bool>& values) {
    if (!values.empty() && std::equal(values.begin() + 1, values.end(), values.begin())) {
        Value(bool{values.front()});
        return;
    }
    setCheckState(Qt::PartiallyChecked);
    Announce();
}

void CheckBox::ShowState() {
    // Only the program can ask for the mixed state.
    setTristate(State() == Qt::PartiallyChecked);
    CheckValue(Checked());
}

void CheckBox::CaptionChecked(const QString& text) {
    checked_caption_ = text;
    CheckValue(Checked());
}

void CheckBox::CaptionUnchecked(const QString& text) {
    unchecked_caption_ = text;
    CheckValue(Checked());
}

void CheckBox::CheckValue(bool checked) {
    if (!IsBlank(checked_caption_) && !IsBlank(unchecked_caption_)) {
        Caption(checked ? checked_caption_ : unchecked_caption_);
    }
    if (!custom_drawing_ && !image_.isNull() && !unchecked_image_.isNull()) {
        setIcon(checked ? image_ : unchecked_image_);
    }
    RedrawControl();
}

// The remembered default

void CheckBox::InitRegValue() {
    VQRegCreateKey(RegistryKey());
    if (const int stored = StoredDefault(*this); stored != kNoDefault) {
        Value(stored == 1);
    }
}

void CheckBox::SetDefaultValue(bool show_message) {
    if (!IsBlank(refusal_)) {
        BoxError(Owner(), refusal_);
    } else if (StoreDefault(*this, Checked() ? 1 : 0) && show_message) {
        TellAboutDefault(*this, kKind, "Current Value set as default !");
    }
}

void CheckBox::ResetDefaultValue() {
    ForgetDefault(*this, kKind);
}

void CheckBox::MenuEvent(int id) {
    if (id == kLVMenu_SetDefaultValue) {
        SetDefaultValue();
    } else if (id == kLVMenu_ResetDefaultValue) {
        ResetDefaultValue();
    }
}

void CheckBox::keyPressEvent(QKeyEvent* event) {
    if (IsSetDefaultKey(*event)) {
        SetDefaultValue();
    } else {
        QCheckBox::keyPressEvent(event);
    }
}

// Painting

void CheckBox::Keep(QPixmap& slot, const QPixmap& image) {
    if (!image.isNull()) {
        slot = image;
    }
    FitCaption();
    CheckValue(Checked());
}

QPixmap CheckBox::ShownImage() const {
    const auto of_state = [this](const QPixmap& checked, const QPixmap& unchecked) {
        return Checked() || unchecked.isNull() ? checked : unchecked;
    };
    if (!isEnabled() && !disabled_image_.isNull()) {
        return gui::Greyed(of_state(disabled_image_, disabled_unchecked_image_));
    }
    return of_state(image_, unchecked_image_);
}

int CheckBox::ImageRoom() const {
    return image_.isNull() ? 0 : image_.width() + kImageGap;
}

Control::CaptionRoom CheckBox::RoomForCaption() const {
    CaptionRoom room = Toggle::RoomForCaption();
    room.size.rwidth() -= ImageRoom();
    return room;
}

void CheckBox::paintEvent(QPaintEvent* event) {
    if (push_like_ || (custom_drawing_ && !image_.isNull())) {
        DrawCheckBox();
    } else {
        QCheckBox::paintEvent(event);
    }
}

void CheckBox::DrawCheckBox() {
    QPainter painter(this);
    DrawCheckBoxButton(painter);
    DrawCheckBoxTextBitmap(painter);
}

void CheckBox::DrawCheckBoxButton(QPainter& painter) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!push_like_) {
        option.rect = {0, (height() - kMarkSide) / 2, kMarkSide, kMarkSide};
    }
    style()->drawPrimitive(push_like_ ? QStyle::PE_PanelButtonCommand : QStyle::PE_IndicatorCheckBox, &option,
                           &painter, this);
}

void CheckBox::DrawCheckBoxTextBitmap(QPainter& painter) const {
    constexpr int kFormat = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QSize text = fontMetrics().size(kFormat, Caption());
    const QSize both(ImageRoom() + text.width(), text.height());
    const int left = push_like_ ? (width() - both.width()) / 2 : kCaptionIndent;
    if (!image_.isNull()) {
        painter.drawPixmap(QRect({left, (height() - image_.height()) / 2}, image_.size()), ShownImage());
    }
    const QRect room = rect().adjusted(left + ImageRoom(), 0, 0, 0);
    if (isEnabled()) {
        painter.drawText(room, kFormat, Caption());
    } else {
        DrawTextDisable(painter, room, Caption(), kFormat);
    }
    // A button's face carries its own focus mark.
    if (hasFocus() && !push_like_) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect({left, (height() - both.height()) / 2}, both).adjusted(-1, -1, 1, 1) & rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// CheckBoxObject

void CheckBoxObject::AddObject(Control& dependent) {
    dependents_.emplace_back(&dependent.Widget());
    dependent.Widget().setEnabled(Checked());
}

void CheckBoxObject::CheckValue(bool checked) {
    for (QWidget* dependent : dependents_) {
        if (dependent) {
            dependent->setEnabled(checked);
        }
    }
    CheckBox::CheckValue(checked);
}

void CheckBoxObject::Show() {
    CheckValue(Checked());
    CheckBox::Show();
}
