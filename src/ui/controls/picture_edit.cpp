#include "ui/controls/picture_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyleOption>

#include "foundation/boxes.h"
#include "foundation/numbers.h"
#include "foundation/quit.h"
#include "foundation/system_info.h"
#include "foundation/user_interface.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "ui/controls/entry_rules/keys.h"
#include "ui/controls/entry_rules/masked_text.h"
#include "ui/controls/entry_rules/number_entry.h"

namespace {

constexpr int kLongestText = 32767;
/// What Qt keeps free inside the frame: two pixels at either end, and two for the caret.
constexpr int kSpareWidth = 6;

bool MovesCaret(const QKeyEvent& key) {
    return key.key() == Qt::Key_Left || key.key() == Qt::Key_Right || key.key() == Qt::Key_Home ||
           key.key() == Qt::Key_End || key.matches(QKeySequence::SelectAll);
}

QString PlainPicture(const FieldSpecification& field) {
    if (field.type != Value::Type::Number) {
        return field.type == Value::Type::Date ? kDatePicture : "L";
    }
    QString picture(field.length, u'9');
    return field.decimals > 0 ? picture.replace(field.length - field.decimals - 1, 1, u'.') : picture;
}

} // namespace

PictureEdit::PictureEdit(QWidget* parent) : ControlOf(parent), Edit(static_cast<Control&>(*this)) {
    setAcceptDrops(false);
    // Connected first, so that the value is current when the window hears of the change.
    connect(this, &QLineEdit::textChanged, this, &PictureEdit::TakeText);
    [[maybe_unused]] static const bool following_separators = (WhenSeparatorsChange(ShowNewSeparators), true);
}

void PictureEdit::ShowNewSeparators() {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* edit = dynamic_cast<PictureEdit*>(widget);
        if (!edit || !edit->value_.IsNumber()) {
            continue;
        }
        const bool selected = edit->hasSelectedText();
        const QSignalBlocker quiet(edit);
        edit->Hold(edit->value_);
        if (selected) {
            edit->selectAll();
        }
    }
}

// Format

void PictureEdit::Picture(const QString& picture) {
    picture_ = picture;
    Hold(value_);
}

void PictureEdit::TextLimit(int limit) {
    text_limit_ = limit;
    Hold(value_);
}

void PictureEdit::UpperCase(bool upper_case) {
    upper_case_ = upper_case;
    Hold(value_);
}

void PictureEdit::FieldSpec(const FieldSpecification& field) {
    if (field.type != ::Value::Type::Text) {
        Picture(field.picture.isEmpty() ? PlainPicture(field) : field.picture);
    }
}

QString PictureEdit::Mask() const {
    if (value_.IsNumber()) {
        return {};
    }
    const QString positions = picture_.startsWith(u'@') ? picture_.section(u' ', 1) : picture_;
    return positions.isEmpty() && value_.IsDate() ? kDatePicture : positions;
}

void PictureEdit::MakeReadOnly(bool read_only) {
    setReadOnly(read_only);
    if (!Background().isValid()) {
        QPalette colors = palette();
        colors.setColor(QPalette::Base,
                        QApplication::palette().color(read_only ? QPalette::Window : QPalette::Base));
        setPalette(colors);
    }
}

Control::CaptionRoom PictureEdit::RoomForCaption() const {
    if (!value_.IsNumber()) {
        return {};
    }
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this) - textMargins();
    // Digits need less than a line's height, so only the width counts.
    return {QSize(inside.width() - kSpareWidth, QWIDGETSIZE_MAX), Qt::TextSingleLine};
}

// Value

void PictureEdit::Hold(const ::Value& value) {
    value_ = value;
    if (value_.IsNumber() && !picture_.isEmpty()) {
        value_ = VORoundDec(value_.AsNumber(), NumberShape(picture_).decimals);
    }
    const bool free_text = (value_.IsText() || value_.IsNil()) && Mask().isEmpty();
    const int limit = free_text && text_limit_ > 0 ? text_limit_ : kLongestText;
    const QString laid = Transform(value_, picture_).left(limit);
    shown_ = upper_case_ ? Upper(laid) : laid;
    if (value_.IsText()) {
        value_ = shown_;
    } else if (value_.IsNumber()) {
        Caption(shown_.trimmed());
    }
    const QString wanted = shown_;
    if (limit > maxLength()) {
        setMaxLength(limit);
    }
    if (text() != wanted) {
        setText(wanted);
        // What does not fit is the end of a text, but the blanks before a number.
        if (!hasFocus() && !value_.IsNumber()) {
            setCursorPosition(0);
        }
    }
    if (limit < maxLength()) {
        setMaxLength(limit);
    }
}

void PictureEdit::TakeText(const QString& text) {
    if (std::exchange(shown_, text) == text) {
        return;
    }
    switch (value_.Kind()) {
        case ::Value::Type::Number: value_ = VOVal(text); break;
        case ::Value::Type::Date: value_ = Date::FromText(text); break;
        case ::Value::Type::Logic: value_ = text.contains(u'T') || text.contains(u'Y'); break;
        default: value_ = text;
    }
}

void PictureEdit::UpdateValue() {
    Hold(value_);
}

void PictureEdit::ValidateZero(const ::Value& replacement) {
    if (value_ == ::Value(0)) {
        Value(replacement);
    }
}

bool PictureEdit::EmptyValuePicture(bool blank_is_empty) {
    if (picture_.isEmpty()) {
        BoxError(window(), "EDIT CLASS : \"" + Name() + "\" : There no picture assigned !");
        VOQuit();
    }
    return !value_.IsText() || value_.IsEmpty() || shown_ == NotTemplatePict(picture_) ||
           (blank_is_empty && shown_.contains(u' '));
}

// Editing

bool PictureEdit::Accepts(QChar character) {
    return character.isPrint() && cp850::CanHold(character);
}

void PictureEdit::Insert(const QString& text) {
    QString accepted;
    for (const QChar character : upper_case_ || picture_.startsWith("@!") ? Upper(text) : text) {
        if (Accepts(character)) {
            accepted += character;
        }
    }
    if (accepted.isEmpty()) {
        return;
    }
    if (Mask().isEmpty()) {
        insert(accepted);
        return;
    }
    EditMasked([&accepted](MaskedText& masked) {
        for (const QChar character : accepted) {
            masked.Type(character);
        }
    });
}

void PictureEdit::Erase(bool backward) {
    if (Mask().isEmpty()) {
        backward ? backspace() : del();
    } else {
        EditMasked(backward ? &MaskedText::Backspace : &MaskedText::Delete);
    }
}

void PictureEdit::EditMasked(const std::function<void(MaskedText&)>& edit) {
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    MaskedText masked(Mask(), text(), caret, selectionLength());
    edit(masked);
    // A refused character leaves the selection alone.
    if (masked.Text() != text() || masked.Caret() != caret) {
        setText(masked.Text());
        setCursorPosition(masked.Caret());
    }
}

void PictureEdit::Copy() {
    if (hasSelectedText() && echoMode() == QLineEdit::Normal) {
        VOClipboardCopy(selectedText());
    }
}

void PictureEdit::Cut() {
    if (hasSelectedText()) {
        Copy();
        Erase(false);
    }
}

void PictureEdit::PasteClipboard() {
    if (const auto text = TheUser().ClipboardText()) {
        Paste(*text);
    }
}

// Events

bool PictureEdit::Dispatch(const QKeyEvent& key) {
    const bool erases = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
    if (key.matches(QKeySequence::Copy)) {
        Copy();
    } else if (isReadOnly()) {
        return false;
    } else if (key.matches(QKeySequence::Cut)) {
        Cut();
    } else if (key.matches(QKeySequence::Paste)) {
        PasteClipboard();
    } else if (erases && !Mask().isEmpty()) {
        Erase(key.key() == Qt::Key_Backspace);
    } else if (const QChar typed = TypedCharacter(key); !typed.isNull()) {
        Insert(typed);
    } else {
        return false;
    }
    return true;
}

void PictureEdit::keyPressEvent(QKeyEvent* event) {
    if (Dispatch(*event)) {
        return;
    }
    // Qt must type nothing by itself, and its other editing keys would break a picture. In a number, the
    // caret would scroll the last digits out of sight.
    if (!value_.IsNumber() && (MovesCaret(*event) || (!CarriesText(*event) && Mask().isEmpty()))) {
        ControlOf::keyPressEvent(event);
    } else {
        event->ignore();
    }
}

void PictureEdit::inputMethodEvent(QInputMethodEvent* event) {
    for (const QChar character : event->commitString()) {
        Dispatch(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character));
    }
}

void PictureEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button would paste behind the rules' back.
    if (event->button() != Qt::MiddleButton) {
        ControlOf::mouseReleaseEvent(event);
    }
}

void PictureEdit::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(Tr("Po&tong", "Cu&t"), this, &PictureEdit::Cut)->setEnabled(!isReadOnly());
    menu->addAction(Tr("&Salin", "&Copy"), this, &PictureEdit::Copy);
    menu->addAction(Tr("Tem&pel", "&Paste"), this, &PictureEdit::PasteClipboard)->setEnabled(!isReadOnly());
    menu->addAction(Tr("Pilih Semu&a", "Select &All"), this, &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}
