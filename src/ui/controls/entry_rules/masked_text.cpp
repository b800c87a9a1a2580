#include "ui/controls/entry_rules/masked_text.h"

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace {

bool Takes(QChar position, QChar character) {
    const bool digit = character >= u'0' && character <= u'9';
    switch (position.unicode()) {
        case u'9': return digit;
        case u'#': return digit || QStringView(u" +-").contains(character);
        case u'A': return character.isLetter();
        case u'N': return digit || character.isLetter();
        case u'L': return QStringView(u"TFYN").contains(character.toUpper());
        case u'Y': return QStringView(u"YN").contains(character.toUpper());
        default: return true;
    }
}

} // namespace

MaskedText::MaskedText(QString picture, const QString& text, int caret, int selected)
    : picture_(std::move(picture)), text_(Transform(text, picture_)), caret_(caret), selected_(selected) {}

void MaskedText::Type(QChar character) {
    const int position = NextOpen(caret_);
    if (!IsOpen(position)) {
        return;
    }
    if (Takes(picture_[position], character)) {
        BlankSelection();
        text_[position] = QStringView(u"!LY").contains(picture_[position]) ? Upper(character)[0] : character;
        caret_ = NextOpen(position + 1);
    } else if (!character.isLetterOrNumber() && selected_ == 0 && IsOpen(position - 1)) {
        while (IsOpen(caret_)) {
            Blank(caret_++);
        }
        caret_ = NextOpen(caret_);
    }
}

void MaskedText::Backspace() {
    if (BlankSelection()) {
        return;
    }
    for (int position = caret_ - 1; position >= 0; --position) {
        if (IsOpen(position)) {
            Blank(position);
            caret_ = position;
            return;
        }
    }
}

void MaskedText::Delete() {
    if (!BlankSelection()) {
        Blank(NextOpen(caret_));
    }
}

bool MaskedText::IsOpen(int position) const {
    return position >= 0 && position < picture_.size() && IsTemplateCharacter(picture_[position]);
}

int MaskedText::NextOpen(int position) const {
    while (position < picture_.size() && !IsOpen(position)) {
        ++position;
    }
    return position;
}

void MaskedText::Blank(int position) {
    if (IsOpen(position)) {
        text_[position] = u' ';
    }
}

bool MaskedText::BlankSelection() {
    for (int offset = 0; offset < selected_; ++offset) {
        Blank(caret_ + offset);
    }
    return std::exchange(selected_, 0) > 0;
}
