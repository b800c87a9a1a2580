// What the keys and the clipboard do in an entry field.

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "foundation/system_info.h"
#include "platform/gui/key_state.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/system/clock.h"
#include "ui/controls/entry_rules/keys.h"
#include "ui/controls/single_line_edit.h"
#include "ui/controls/sle_character.h"
#include "ui/framework/input_filter.h"

bool SingleLineEdit::Dispatch(const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_F1) && FieldWindows::showKeyList) {
        RunWindow([this] { FieldWindows::showKeyList(Owner(), keys_); });
        return true;
    }
    if (ReadOnly()) {
        return PictureEdit::Dispatch(key);
    }
    if (IsKey(key, Qt::Key_F2)) {
        GoTo_FirstSetValue();
        return true;
    }
    if (IsKey(key, Qt::Key_F4)) {
        GoTo_LastLostFocusValue();
        return true;
    }
    const bool used = Held().IsNumber() ? DispatchNumeric(key)
                      : Held().IsDate() ? DispatchDate(key)
                                        : DispatchString(key);
    return used || PictureEdit::Dispatch(key);
}

bool SingleLineEdit::RunWindow(const std::function<void()>& show) {
    const QPointer alive(this);
    window_open_ = true;
    show();
    if (alive) {
        window_open_ = false;
    }
    return alive;
}

void SingleLineEdit::HoldSelected(const ::Value& value) {
    Hold(value);
    SelectFull();
}

// F1, F2 and F4

void SingleLineEdit::DefineStandardKeys() {
    DefineNewKey("F1", "Show Single Line Edit Set Key list");
    DefineNewKey("F2", "Return to First Set Value");
    DefineNewKey("F4", "Repeat Last Value");
    if (Held().IsNumber()) {
        DefineNewKey("F12", "Getting Global Copied Value");
    } else if (Held().IsDate()) {
        DefineNewKey("F12", "Set Value to Today");
    }
}

void SingleLineEdit::DefineNewKey(const QString& key, const QString& description) {
    const auto row = std::ranges::find_if(
        keys_, [&key](const KeyDescription& listed) { return Upper(listed.key) == Upper(key); });
    if (row == keys_.end()) {
        keys_.push_back({key, description});
    } else {
        *row = {key, description};
    }
}

void SingleLineEdit::GoTo_FirstSetValue() {
    // A field that got its type only after the focus must not lose it again.
    Recall(first_value_.IsNil() ? ::Value::Blank(Held().Kind()) : first_value_);
}

void SingleLineEdit::GoTo_LastLostFocusValue() {
    if (!last_value_.IsNil()) {
        Recall(last_value_);
    }
}

void SingleLineEdit::Recall(const ::Value& value) {
    Value(value);
    entry_.Restart();
    SelectFull();
}

// Numbers

bool SingleLineEdit::DispatchNumeric(const QKeyEvent& key) {
    if (const QChar typed = NumberCharacter(key); !typed.isNull()) {
        TypeNumber(typed);
        return true;
    }
    switch (key.key()) {
        case Qt::Key_Delete:
            entry_.EndDecimals();
            minus_ = false;
            HoldSelected(0);
            return true;
        case Qt::Key_Backspace:
            HoldSelected(entry_.Backspace(Held().AsNumber(), NumberShape(Picture())));
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}

bool SingleLineEdit::IsValidNumberEntry(QChar character) const {
    return IsAllDigit2(character, "+-.");
}

void SingleLineEdit::TypeNumber(QChar character) {
    if (!Accepts(character)) {
        return;
    }
    if (character.toUpper() == u'C' && Owner() && FieldWindows::showCalculator) {
        if (RunWindow([this] { FieldWindows::showCalculator(Owner(), *this); })) {
            SetFocus();
        }
        return;
    }
    if (!IsValidNumberEntry(character)) {
        return;
    }
    const Decimal shown = Held().AsNumber();
    if (character.isDigit()) {
        Hold(entry_.Digit(shown, character.digitValue(), NumberShape(Picture()), minus_));
    } else if (character == u'.') {
        Hold(entry_.Point(shown));
    } else if (character == (minus_ ? u'+' : u'-')) {
        Minus(!minus_);
    }
    SelectFull();
}

void SingleLineEdit::Copy() {
    if (Held().IsNumber()) {
        VOClipboardCopy(LTrim(text()));
    } else {
        PictureEdit::Copy();
    }
}

void SingleLineEdit::Cut() {
    if (Held().IsNumber()) {
        Copy();
        Paste("0");
    } else {
        PictureEdit::Cut();
    }
}

void SingleLineEdit::Paste(const QString& text) {
    if (!Held().IsNumber()) {
        PictureEdit::Paste(text);
        return;
    }
    // No keys can make a number that is too wide to show. A range cuts it down by itself.
    const Decimal pasted = VOVal(text);
    if (!range_ && Transform(pasted, Picture()).contains(u'*')) {
        QApplication::beep();
        return;
    }
    entry_.EndDecimals();
    Value(pasted);
    SelectFull();
}

// Dates

bool SingleLineEdit::DispatchDate(const QKeyEvent& key) {
    const std::optional<Step> step = StepOf(key);
    if (IsKey(key, Qt::Key_F12)) {
        Hold(sys::Today());
    } else if (!step) {
        return false;
    } else if (step->large) {
        Hold(Stepped(Held().AsDate(), *step));
    } else {
        step->direction > 0 ? ValueNext() : ValuePrevious();
    }
    SelectFull();
    return true;
}

void SingleLineEdit::ValueNext() {
    Hold(Stepped(Held().AsDate(), {1}));
}

void SingleLineEdit::ValuePrevious() {
    Hold(Stepped(Held().AsDate(), {-1}));
}

// Texts

bool SingleLineEdit::DispatchString(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (key.key() != Qt::Key_F8 || held != Qt::ControlModifier) {
        return false;
    }
    if (RunWindow([this] { SLECharacter(Owner(), *this).Show(); })) {
        SelectFull();
    }
    return true;
}

bool SingleLineEdit::Accepts(QChar character) {
    if (!beep_unless_.isEmpty() && !beep_unless_.contains(character)) {
        QApplication::beep();
        return false;
    }
    const bool allowed = !Held().IsText() || allowed_.isEmpty() || allowed_.contains(character);
    return allowed && PictureEdit::Accepts(character);
}

void SingleLineEdit::CheckAutoWords() {
    const QString typed = text();
    if (assigning_ || typed.isEmpty() || !Owner() || IsKeyBackspacePress() || IsKeyDeletePress()) {
        return;
    }
    for (const QString& word : std::as_const(AutoWords)) {
        if (word.startsWith(typed, Qt::CaseInsensitive)) {
            const QScopedValueRollback no_second_completion(Owner()->EditChangeEvent, false);
            const int caret = cursorPosition();
            Hold(word);
            setSelection(caret, SLenInt(text()) - caret);
            return;
        }
    }
}
