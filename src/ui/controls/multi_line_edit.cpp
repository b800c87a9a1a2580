#include "ui/controls/multi_line_edit.h"

#include <QMimeData>

#include "platform/runtime/code_page.h"
#include "ui/controls/entry_rules/keys.h"
#include "ui/framework/input_filter.h"

namespace {

constexpr QStringView kLineEnd = u"\r\n";

/// Qt's documents mark the end of a line with one character, the tables with two.
qsizetype StoredLength(const QString& text) {
    return text.size() + text.count(u'\n') + text.count(QChar::ParagraphSeparator);
}

} // namespace

MultiLineEdit::MultiLineEdit(QWidget* parent) : ControlOf(parent), Edit(static_cast<Control&>(*this)) {
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
}

QString MultiLineEdit::TextValue() const {
    return toPlainText().replace(u'\n', kLineEnd.toString());
}

QString MultiLineEdit::ValueTrim() const {
    QString text = TextValue();
    while (text.startsWith(kLineEnd)) {
        text.remove(0, kLineEnd.size());
    }
    while (text.endsWith(kLineEnd)) {
        text.chop(kLineEnd.size());
    }
    return text;
}

void MultiLineEdit::Insert(const QString& text) {
    qsizetype length = StoredLength(toPlainText()) - StoredLength(textCursor().selectedText());
    QString accepted;
    for (const QChar character : text) {
        if (character != u'\n' && !(character.isPrint() && cp850::CanHold(character))) {
            continue;
        }
        length += StoredLength(character);
        if (text_limit_ > 0 && length > text_limit_) {
            break;
        }
        accepted += character;
    }
    if (!accepted.isEmpty() && !isReadOnly()) {
        insertPlainText(accepted);
        ensureCursorVisible();
    }
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event) {
    const QChar typed = IsEnter(*event) ? u'\n' : TypedCharacter(*event);
    if (isReadOnly() || (typed.isNull() && !CarriesText(*event))) {
        ControlOf::keyPressEvent(event);
    } else if (typed.isNull()) {
        event->ignore();
    } else {
        Insert(typed);
    }
}

void MultiLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    Insert(event->commitString());
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source) {
    Insert(source->text());
}

QString MLEFixedText::ShowCaption(const QString& text) {
    Value(text);
    return text;
}
