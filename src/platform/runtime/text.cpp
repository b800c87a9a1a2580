#include "platform/runtime/text.h"

#include <algorithm>

#include "platform/runtime/code_page.h"

QString RTrim(QString text) {
    const QChar* characters = text.constData();
    qsizetype length = text.size();
    while (length > 0 && characters[length - 1] == u' ')
        --length;
    text.truncate(length);
    return text;
}

QString LTrim(QString text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == u' ')
        ++blanks;
    if (blanks > 0)
        text.remove(0, blanks);
    return text;
}

QString AllTrim(QString text) {
    return LTrim(RTrim(std::move(text)));
}

QString PadR(const QString& text, int width, QChar fill) {
    return text.leftJustified(std::max(width, 0), fill, true);
}

QString PadL(const QString& text, int width, QChar fill) {
    return text.rightJustified(std::max(width, 0), fill, true);
}

QString Upper(QString text) {
    for (QChar& character : text) {
        // Every key of a tag passes through here, and nearly all of them are ASCII.
        const char16_t code = character.unicode();
        if (code >= u'a' && code <= u'z')
            character = QChar(code - u'a' + u'A');
        else if (code > 0x7F && cp850::CanHold(character.toUpper()))
            character = character.toUpper();
    }
    return text;
}
