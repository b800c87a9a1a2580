#include "foundation/strings.h"

#include <algorithm>

#include "foundation/error_handler.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kDigits[] = "0123456789";

bool ConsistsOf(const QString& text, const QString& allowed) {
    return std::ranges::all_of(text, [&](QChar character) { return allowed.contains(character); });
}

QString Capitalised(const QString& text) {
    QStringList words = text.toLower().split(u' ');
    for (QString& word : words)
        word = Upper(word.left(1)) + word.mid(1);
    return words.join(u' ');
}

} // namespace

bool IsAllDigit(const QString& text) {
    return IsAllDigit2(text, {});
}

bool IsAllDigit2(const QString& text, const QString& also_allowed) {
    return ConsistsOf(text, kDigits + also_allowed);
}

bool IsAllSpace(const QString& text) {
    return ConsistsOf(text, " ");
}

QString ScanChr(QString text, const QString& wanted) {
    text.removeIf([&](QChar character) { return !wanted.contains(character); });
    return text;
}

QString MakeNiceUpper(const QString& text, const QStringList& spellings) {
    QString nice = Capitalised(text);
    for (const QString& spelling : spellings) {
        nice.replace(u' ' + Capitalised(spelling) + u' ', u' ' + spelling + u' ');
        QStringList words = nice.split(u' ');
        for (QString* outer : {&words.front(), &words.back()}) {
            if (outer->compare(spelling, Qt::CaseInsensitive) == 0)
                *outer = spelling;
        }
        nice = words.join(u' ');
    }
    return nice;
}

int VOHex2AscEx(QChar digit) {
    const int code = digit.unicode();
    if (code >= 'A')
        return code - (code >= 'a' ? 'a' : 'A') + 10;
    return digit.isDigit() ? code - '0' : 0;
}

int VOHex2Asc(const QString& digits) {
    if (digits.size() != 2)
        SystemError("Invalid Argument cHex on VOHex2Asc : " + digits +
                    "  length: " + QString::number(digits.size()));
    return VOHex2AscEx(digits[0]) * 16 + VOHex2AscEx(digits[1]);
}

char VOHex2Chr(const QString& digits) {
    return static_cast<char>(VOHex2Asc(digits));
}
