#include "platform/gui/control.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "platform/gui/form.h"

namespace gui {
namespace {

constexpr int kButtonFrame = 2;
constexpr int kCheckMarkWidth = 18;
constexpr int kIconGap = 4;
constexpr int kGroupTitleIndent = 16;

template <class... Kinds>
bool IsA(const QWidget& widget) {
    return (qobject_cast<const Kinds*>(&widget) || ...);
}

bool IsMultiLine(const QWidget& widget) {
    return IsA<QPlainTextEdit, QTextEdit>(widget);
}

struct ColorRoles {
    QPalette::ColorRole text, background;
};

ColorRoles RolesOf(const QWidget& widget) {
    if (IsA<QPushButton>(widget)) {
        return {QPalette::ButtonText, QPalette::Button};
    }
    if (IsA<QLineEdit, QComboBox, QAbstractScrollArea>(widget)) {
        return {QPalette::Text, QPalette::Base};
    }
    return {QPalette::WindowText, QPalette::Window};
}

void SetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // A disabled button is known by its grey caption.
        const bool usual = !color.isValid() || (group == QPalette::Disabled && role == QPalette::ButtonText);
        palette.setColor(group, role, usual ? QApplication::palette().color(group, role) : color);
    }
    widget.setPalette(palette);
}

} // namespace

Control::Control(QWidget& widget) : widget_(widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
}

Form* Control::OwnerForm() const {
    return Enclosing<Form>(widget_.parent());
}

bool Control::IsVisible() const {
    return !(widget_.isHidden() && widget_.testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// Caption

void Control::Caption(const QString& text) {
    caption_ = ShowCaption(text);
    FitCaption();
}

QString Control::ShowCaption(const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&widget_)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget_)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget_)) {
        group->setTitle(text);
    }
    widget_.update();
    return text;
}

Control::CaptionRoom Control::RoomForCaption() const {
    if (const auto* label = qobject_cast<QLabel*>(&widget_)) {
        return {label->contentsRect().size(), label->wordWrap() ? Qt::TextWordWrap : 0};
    }
    if (const auto* button = qobject_cast<QPushButton*>(&widget_)) {
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + kIconGap;
        return {button->size() - QSize(2 * kButtonFrame + icon, kButtonFrame), Qt::TextShowMnemonic};
    }
    if (IsA<QAbstractButton>(widget_)) {
        return {widget_.size() - QSize(kCheckMarkWidth, 0), Qt::TextShowMnemonic};
    }
    if (IsA<QGroupBox>(widget_)) {
        return {widget_.size() - QSize(kGroupTitleIndent, 0), Qt::TextShowMnemonic};
    }
    return {};
}

void Control::FitCaption() {
    const CaptionRoom room = RoomForCaption();
    if (room.size.isValid() && !caption_.isEmpty()) {
        font_ = Font();
        widget_.setFont(FitFont(*font_, caption_, room.size, room.flags));
    } else if (font_) {
        widget_.setFont(*font_);
    }
}

bool Control::CaptionFits() const {
    const CaptionRoom room = RoomForCaption();
    return !room.size.isValid() || TextFits(widget_.font(), caption_, room.size, room.flags);
}

// Value

QString Control::TextValue() const {
    if (const auto* edit = qobject_cast<QLineEdit*>(&widget_)) {
        return edit->text();
    }
    if (const auto* combo = qobject_cast<QComboBox*>(&widget_)) {
        return combo->currentText();
    }
    return IsMultiLine(widget_) ? widget_.property("plainText").toString() : caption_;
}

::Value Control::ReadValue() const {
    if (const auto* button = qobject_cast<QAbstractButton*>(&widget_); button && button->isCheckable()) {
        return button->isChecked();
    }
    if (const auto* bar = qobject_cast<QProgressBar*>(&widget_)) {
        return bar->value();
    }
    return TextValue();
}

void Control::WriteValue(const ::Value& value) {
    if (auto* button = qobject_cast<QAbstractButton*>(&widget_); button && button->isCheckable()) {
        button->setChecked(value.AsLogic());
    } else if (auto* bar = qobject_cast<QProgressBar*>(&widget_)) {
        bar->setValue(value.AsInt());
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget_)) {
        edit->setText(value.ToText());
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget_)) {
        combo->setCurrentText(value.ToText());
    } else if (IsMultiLine(widget_)) {
        widget_.setProperty("plainText", value.ToText());
    } else {
        Caption(value.ToText());
    }
}

bool Control::IsEditable() const {
    return IsA<QLineEdit, QComboBox, QListView>(widget_) || IsMultiLine(widget_) ||
           (IsA<QAbstractButton>(widget_) && !IsA<QPushButton>(widget_));
}

// Qt's edits have this property; any other widget simply keeps it for its control to honour.
bool Control::IsReadOnly() const {
    return widget_.property("readOnly").toBool();
}

void Control::MakeReadOnly(bool read_only) {
    widget_.setProperty("readOnly", read_only);
}

// Look

void Control::Font(const QFont& font) {
    font_ = font;
    FitCaption();
}

void Control::TextColor(const QColor& color) {
    text_color_ = color;
    SetColor(widget_, RolesOf(widget_).text, color);
}

void Control::Background(const QColor& color) {
    background_ = color;
    const QPalette::ColorRole role = RolesOf(widget_).background;
    SetColor(widget_, role, color);
    if (role == QPalette::Window) {
        widget_.setAutoFillBackground(color.isValid());
    }
}

void Control::Align(Qt::Alignment alignment) {
    if (!(alignment & Qt::AlignVertical_Mask) && !IsMultiLine(widget_)) {
        alignment |= Qt::AlignVCenter;
    }
    widget_.setProperty("alignment", QVariant::fromValue(alignment));
}

void Control::Apply(const Look& look) {
    if (look.font.family) {
        Font(look.font);
    }
    if (look.text.isValid()) {
        TextColor(look.text);
    }
    if (look.background.isValid()) {
        Background(look.background);
    }
    if (look.alignment) {
        Align(look.alignment);
    }
}

// Keys

bool Control::TrapEnterKey() const {
    return !IsA<QPushButton>(widget_) && !IsMultiLine(widget_);
}

bool Control::TrapCursorKey() const {
    if (IsA<QRadioButton, QListView, QTreeWidget>(widget_) || IsMultiLine(widget_)) {
        return false;
    }
    const auto* view = qobject_cast<QAbstractItemView*>(&widget_);
    return !(view && view->model() && view->model()->rowCount() > 0);
}

bool Control::KeepsEscape() const {
    // Whatever has the focus inside an item view is one of its editors.
    return IsA<QAbstractItemView>(widget_) && !widget_.hasFocus();
}

} // namespace gui
