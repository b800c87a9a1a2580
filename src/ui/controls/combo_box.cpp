#include "ui/controls/combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStylePainter>

#include "foundation/boxes.h"
#include "platform/gui/menu.h"
#include "ui/controls/remembered_default.h"
#include "ui/framework/window.h"

namespace {

constexpr char kKind[] = "ComboBox";
constexpr int kVisibleItems = 16;

bool IsTyping(const QKeyEvent& key) {
    return key.key() == Qt::Key_Backspace || (!key.text().isEmpty() && key.text().front().isPrint());
}

} // namespace

ComboBox::ComboBox(QWidget* parent, bool editable) : Lockable(parent), ValueList(*this, *model()) {
    ContextMenu(DefaultValueMenu());
    setMaxVisibleItems(kVisibleItems);
    if (editable) {
        setEditable(true);
        setInsertPolicy(NoInsert);
        setCompleter(nullptr);
        view()->installEventFilter(this);
    }
}

// Value

int ComboBox::InsertRow(int row, const QString& text) {
    const bool was_empty = count() == 0;
    insertItem(row, text);
    if (was_empty) {
        setCurrentIndex(-1); // Qt has selected it
    }
    return row;
}

void ComboBox::WriteValue(const ::Value& value) {
    Choose(value);
    MEvent_SelChange();
    if (Window* owner = Owner()) {
        owner->Event_ComboBox(*this);
    }
}

void ComboBox::MEvent_SelChange() {
    CheckEvent();
    if (auto* duplicate = dynamic_cast<Control*>(duplicate_.data())) {
        duplicate->Value(Value());
    }
}

void ComboBox::CBDuplicate(Control& other) {
    duplicate_ = &other.Widget();
    other.Value(Value());
}

void ComboBox::CheckEvent() {
    if (auto* owner = dynamic_cast<ComboBoxOwner*>(Owner())) {
        owner->CheckComboBox(*this);
    }
}

void ComboBox::CheckLostFocus() {
    if (auto* owner = dynamic_cast<ComboBoxOwner*>(Owner())) {
        owner->CheckCBLostFocus(*this);
    }
}

// The remembered default

int ComboBox::GetValueOnRegistry(int fallback) const {
    return StoredDefault(*this, fallback);
}

Value ComboBox::ValueToKeep(const ::Value& fallback) const {
    const int stored = GetValueOnRegistry(kNoDefault);
    return stored == kNoDefault ? fallback : stored;
}

Value ComboBox::ValueDefault() {
    if (const int stored = GetValueOnRegistry(kNoDefault); stored != kNoDefault) {
        return stored;
    }
    CurrentItemNo(std::max(CurrentItemNo(), 1));
    return CurrentValue();
}

void ComboBox::InitValue() {
    ChooseFirstOf({ValueToKeep(NoneValue), NoneValue});
}

void ComboBox::InitRegValue() {
    Value(ValueDefault());
    ChooseFirstOf({NoneValue});
}

void ComboBox::SetDefaultValue(bool show_message) {
    const ::Value value = CurrentValue();
    if (!refusal_.trimmed().isEmpty()) {
        BoxError(Owner(), refusal_);
    } else if (!value.IsNumber()) {
        TellAboutDefault(*this, kKind,
                         "Tidak bisa set as default, karena tipe data selain numeric,\r\n"
                         "tidak ada fasilitas Set As Default!");
    } else if (StoreDefault(*this, value.AsInt()) && show_message) {
        TellAboutDefault(*this, kKind, "Current Value set as default !\r\n" + TextValue());
    }
}

void ComboBox::ResetDefaultValue() {
    ForgetDefault(*this, kKind);
}

void ComboBox::ComboBoxMenuEvent(int id) {
    if (id == kLVMenu_SetDefaultValue) {
        SetDefaultValue();
    } else if (id == kLVMenu_ResetDefaultValue) {
        ResetDefaultValue();
    }
}

// Input

void ComboBox::MakeReadOnly(bool read_only) {
    Lockable::MakeReadOnly(read_only);
    if (lineEdit()) {
        lineEdit()->setReadOnly(read_only);
    }
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    const bool function_key = event->key() >= Qt::Key_F4 && event->key() <= Qt::Key_F12;
    if (IsSetDefaultKey(*event) && Value().IsNumber()) {
        SetDefaultValue();
    } else if (isEditable() && IsTyping(*event)) {
        Type(*event);
    } else if (!isEditable() || !function_key) {
        QComboBox::keyPressEvent(event);
    }
}

// The dropped list has the keyboard, but typing goes on in the edit part, and Tab still leaves.
bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
    auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (key && IsTyping(*key)) {
        Type(*key);
    } else if (key && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        hidePopup();
        PickTypedItem();
        focusNextPrevChild(key->key() == Qt::Key_Tab);
    } else {
        return QComboBox::eventFilter(watched, event);
    }
    return true;
}

void ComboBox::Type(QKeyEvent& key) {
    lineEdit()->event(&key);
    if (!view()->isVisible()) {
        showPopup();
    }
    view()->setCurrentIndex(model()->index(RowOfTypedText(), 0));
}

int ComboBox::RowOfTypedText() const {
    return currentText().isEmpty() ? -1 : findText(currentText(), Qt::MatchStartsWith);
}

void ComboBox::PickTypedItem() {
    if (const int row = RowOfTypedText(); row >= 0 && currentText() != TextValue()) {
        setCurrentIndex(row);
        emit activated(row);
    }
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (!ReadOnly()) {
        QComboBox::wheelEvent(event);
    }
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Its own list and its context menu do not take the user out of the control.
    if (event->reason() == Qt::PopupFocusReason || view()->isVisible()) {
        return;
    }
    if (isEditable() && !ReadOnly()) {
        PickTypedItem();
    }
    CheckLostFocus();
}

// Painting

void ComboBox::paintEvent(QPaintEvent* event) {
    if (flat_ || bottom_line_) {
        DrawComboBox();
    } else {
        QComboBox::paintEvent(event);
    }
}

void ComboBox::DrawComboBox() {
    constexpr int kButtonWidth = 16, kMargin = 3, kTextIndent = 2;
    QStylePainter painter(this);
    const QRect frame = rect().adjusted(0, adjust_top_, 0, adjust_bottom_);
    DrawTextControl(painter, frame, isEnabled(), ReadOnly(), bottom_line_);

    QStyleOptionButton button;
    button.initFrom(this);
    button.state.setFlag(QStyle::State_HasFocus, false).setFlag(QStyle::State_Sunken, view()->isVisible());
    button.rect = frame.adjusted(frame.width() - kButtonWidth, 1, 0, -1);
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, button);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, button);

    const QRect text = frame.adjusted(kMargin, kMargin, -kButtonWidth - kMargin, -kMargin);
    if (hasFocus()) {
        painter.fillRect(text, palette().highlight());
        button.rect = text;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, button);
    }
    painter.setPen(palette().color(hasFocus() ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(text.adjusted(kTextIndent, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, TextValue());
}
