// The entry field's value, focus and look. Its keys are in single_line_edit_keys.cpp.

#include "ui/controls/single_line_edit.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

#include "foundation/registry_helpers.h"
#include "foundation/strings.h"
#include "platform/runtime/text.h"
#include "ui/controls/fixed_text.h"
#include "ui/framework/drawing.h"
#include "ui/framework/window.h"

namespace {

constexpr char kRememberedName[] = "ValueStr";

template <class T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::ranges::find(values, value) != values.end();
}

bool IsAbove(const Value& value, const Range& range) {
    return !range.Max().IsEmpty() && value > range.Max();
}

} // namespace

// Value

Value SingleLineEdit::ReadValue() const {
    return Held().IsText() ? LTrim(Held().AsText()) : Held();
}

void SingleLineEdit::WriteValue(const ::Value& value) {
    const QScopedValueRollback assigning(assigning_, true);
    const bool first = !std::exchange(initialized_, true);
    if (value.IsNumber()) {
        allow_minus_ = minus_ = value.AsNumber().IsNegative();
    }
    Hold(value);
    if (first && value.IsDate()) {
        Picture(kDatePicture);
    }
    CheckValue();
    if (first) {
        DefineStandardKeys();
    }
    RememberValue();
}

void SingleLineEdit::ValueSystemEntry(const ::Value& value) {
    const QScopedValueRollback by_system(SystemEntry, true);
    Value(value);
}

void SingleLineEdit::RememberValue() {
    if (!Held().IsEmpty()) {
        last_value_ = Value();
    }
}

bool SingleLineEdit::NotEmpty() const {
    return !IsEnable() || (Held().IsNumber() ? Held().AsNumber() > 0 : !Held().IsEmpty());
}

void SingleLineEdit::CheckValue() {
    CheckRange();
    if (IsProtected()) {
        Hold(ValueIfProtected);
    }
    if (Held().IsText()) {
        CheckText();
    }
}

void SingleLineEdit::CheckRange() {
    if (!range_ || Held().Kind() != range_->Min().Kind() || Contains(OutRange, Held())) {
        return;
    }
    if (IsAbove(Held(), *range_)) {
        Hold(range_->Max());
    } else if (Held() < range_->Min()) {
        Hold(MinRangeValue.IsNil() ? range_->Min() : MinRangeValue);
    }
}

bool SingleLineEdit::IsProtected() const {
    return Held().IsNumber() && !ValueIfProtected.IsNil() && Contains(protected_, Held().AsNumber());
}

void SingleLineEdit::CheckText() {
    const bool too_short = Picture().isEmpty() && text().size() < TextLimit();
    if (NotAllowedSpace && (too_short || text().contains(u' '))) {
        Hold("");
    }
    if (!default_text_.isEmpty() && Held().IsEmpty()) {
        Hold(default_text_);
    }
}

void SingleLineEdit::SLERange(const std::optional<Range>& range) {
    if (range && !Contains(OutRange, Held())) {
        if (Held().IsEmpty() || Held() < range->Min()) {
            Value(range->Min());
        } else if (IsAbove(Held(), *range)) {
            Value(range->Max());
        }
    }
    range_ = range;
}

void SingleLineEdit::ProtectValue(std::vector<Decimal> numbers) {
    protected_ = std::move(numbers);
    if (IsProtected()) {
        Value(ValueIfProtected);
    }
}

void SingleLineEdit::Minus(bool minus) {
    minus_ = allow_minus_ && minus;
    if (Held().IsNumber()) {
        const Decimal size = Held().AsNumber().Abs();
        Hold(minus_ ? -size : size);
    }
}

void SingleLineEdit::AllowMinus(bool allow) {
    allow_minus_ = allow;
    if (!allow) {
        Minus(false);
    }
}

void SingleLineEdit::FirstTime(bool first_time) {
    if (first_time) {
        entry_.EndDecimals();
    }
    entry_.firstTime = first_time;
}

void SingleLineEdit::AllowedChr(const QString& characters) {
    Value(characters.left(1));
    allowed_ = characters;
}

void SingleLineEdit::DefaultChr(const QString& text) {
    Value(text);
    default_text_ = text;
}

void SingleLineEdit::RegSavedValue(bool remember) {
    remembered_ = remember;
    if (!remember) {
        return;
    }
    VQRegCreateKey(RegistryKey());
    if (const QString stored = VQRegGetString(RegistryKey(), kRememberedName); VQRegSuccess()) {
        Value(stored);
    }
}

void SingleLineEdit::Destroy() {
    change_listeners_.clear();
    focus_listeners_.clear();
    if (remembered_ && Held().IsText()) {
        VQRegWriteString(RegistryKey(), kRememberedName, Value().AsText());
    }
}

// Listeners. The lists are copied because a listener may add another.

void SingleLineEdit::MEvent_EditChange() {
    ValueChanged = std::exchange(last_text_, text()) != text();
    for (ControlListener* listener : std::vector(change_listeners_)) {
        listener->ReEditChange(*this);
    }
}

void SingleLineEdit::MEvent_KillFocus() {
    for (ControlListener* listener : std::vector(focus_listeners_)) {
        listener->ReKillFocus(*this);
    }
}

// Read-only

void SingleLineEdit::MakeReadOnly(bool read_only) {
    PictureEdit::MakeReadOnly(force_read_only_ || read_only);
}

void SingleLineEdit::ForceReadOnly(bool force) {
    force_read_only_ = force;
    ReadOnly(force);
}

void SingleLineEdit::ReadOnlyTS(bool read_only) {
    if (!ReadOnly()) {
        saved_tab_stop_ = HasStyle(kTabStop);
    }
    ReadOnly(read_only);
    TabStop(!ReadOnly() && saved_tab_stop_);
}

void SingleLineEdit::ClrDisable() {
    STVDisable(*this);
}

void SingleLineEdit::ClrEnable() {
    STVEnable(*this);
}

// Focus

void SingleLineEdit::SetFocus() {
    // Also when it has the focus already: the next sale must not go on in the decimals of the last.
    entry_.Restart();
    SelectFull();
    PictureEdit::SetFocus();
}

void SingleLineEdit::SelectFull() {
    setSelection(0, SLenInt(Held().IsText() ? RTrim(text()) : text()));
}

void SingleLineEdit::FocusChange(bool got_focus) {
    if (const auto& brush = got_focus ? BkGotFocus : BkLostFocus; brush && !ReadOnly()) {
        Background(brush->color());
    }
    if (got_focus) {
        entry_.Restart();
        select_on_click_ = true;
        if (first_value_.IsNil()) {
            first_value_ = Value();
        }
        SelectFull();
        return;
    }
    UpdateValue();
    CheckValue();
    if (MakeNiceUpper && Held().IsText()) {
        Value(::MakeNiceUpper(Value().AsText()));
    }
    RememberValue();
    if (HideLostFocus && !HasWindowOpen()) {
        Hide();
    }
}

void SingleLineEdit::focusInEvent(QFocusEvent* event) {
    PictureEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason) {
        return; // a menu has only borrowed the keyboard
    }
    FocusChange(true);
    if (DisableTabStop) {
        const bool forward = reason == Qt::TabFocusReason || reason == Qt::ActiveWindowFocusReason;
        const auto pass_on = [this, forward] { hasFocus() && focusNextPrevChild(forward); };
        QMetaObject::invokeMethod(this, pass_on, Qt::QueuedConnection);
    }
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event) {
    PictureEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        FocusChange(false);
    }
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    PictureEdit::mouseReleaseEvent(event);
    const bool places_caret = Held().IsText() || Held().IsNil();
    if (event->button() == Qt::LeftButton && (std::exchange(select_on_click_, false) || !places_caret)) {
        SelectFull();
    }
}

// Painting

void SingleLineEdit::paintEvent(QPaintEvent* event) {
    if (Flat || BottomLine) {
        DrawSingleLineEdit();
    } else {
        PictureEdit::paintEvent(event);
    }
}

void SingleLineEdit::DrawSingleLineEdit() {
    QPainter painter(this);
    DrawTextControl(painter, rect(), isEnabled(), ReadOnly(), BottomLine);
    const int edge = hasFrame() ? 1 : 0;
    const Qt::Alignment side = alignment() & Qt::AlignHorizontal_Mask;
    const QRect room = rect().adjusted(edge, edge, -edge - (side & Qt::AlignRight ? 1 : 0), -edge);
    if (GotFocus()) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(palette().highlight());
        painter.setPen(palette().color(QPalette::HighlightedText));
    } else {
        painter.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::WindowText));
    }
    VODrawText(painter, displayText(), room, static_cast<int>(side) | Qt::TextSingleLine);
}
