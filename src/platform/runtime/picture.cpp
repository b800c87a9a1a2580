#include "platform/runtime/picture.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/text.h"

namespace {

Separators current_separators;
std::vector<std::function<void()>> separator_listeners;

bool IsDigitPosition(QChar position) {
    return position == u'9' || position == u'#';
}

int CountDigitPositions(QStringView positions) {
    return static_cast<int>(std::ranges::count_if(positions, IsDigitPosition));
}

/// The part before the decimal separator, filled from the right.
QString LayWholePart(QString digits, bool negative, QStringView positions) {
    QString text = positions.toString();
    for (auto out = text.rbegin(); out != text.rend(); ++out) {
        if (!IsDigitPosition(*out) && *out != u',')
            continue;
        if (digits.isEmpty()) {
            *out = std::exchange(negative, false) ? u'-' : u' ';
        } else if (*out == u',') {
            *out = current_separators.thousands;
        } else {
            *out = digits.back();
            digits.chop(1);
        }
    }
    return text;
}

/// The decimal separator and what follows it.
QString LayFraction(QStringView digits, QStringView positions) {
    QString text = positions.toString();
    auto digit = digits.begin();
    for (QChar& out : text) {
        if (IsDigitPosition(out))
            out = *digit++;
        else if (out == u'.')
            out = current_separators.decimal;
    }
    return text;
}

QString LayNumber(const Decimal& number, QStringView positions) {
    const qsizetype point = positions.contains(u'.') ? positions.indexOf(u'.') : positions.size();
    const QStringView whole_positions = positions.first(point);
    const QStringView fraction_positions = positions.sliced(point);
    const int room = CountDigitPositions(whole_positions);
    const int decimals = CountDigitPositions(fraction_positions);

    const Decimal rounded = number.Rounded(std::min(decimals, number.Decimals()));
    bool negative = rounded.IsNegative();
    const QString digits = rounded.Abs().ToString();
    QString whole = digits.section(u'.', 0, 0);
    QString fraction = PadR(digits.section(u'.', 1), decimals, u'0');
    if (whole == u"0" && room == negative)
        whole.clear();
    if (whole.size() + negative > room) {
        whole.fill(u'*', room);
        fraction.fill(u'*');
        negative = false;
    }
    return LayWholePart(whole, negative, whole_positions) + LayFraction(fraction, fraction_positions);
}

QString LayText(const QString& text, QStringView positions, bool literals_push) {
    QString laid = positions.toString();
    qsizetype next = 0;
    for (QChar& out : laid) {
        if (IsTemplateCharacter(out)) {
            const QChar character = next < text.size() ? text[next] : u' ';
            out = out == u'!' ? Upper(character).front() : character;
        } else if (literals_push) {
            continue;
        }
        ++next;
    }
    return laid;
}

QString Lay(const Value& value, QStringView positions, bool literals_push) {
    if (positions.isEmpty())
        return value.ToText();
    if (value.IsNumber())
        return LayNumber(value.AsNumber(), positions);
    if (value.IsLogic()) {
        const QString letters = positions.contains(u'Y') ? "NY" : "FT";
        return LayText(letters[value.AsLogic()], positions, true);
    }
    return LayText(value.ToText(), positions, literals_push && !value.IsDate());
}

} // namespace

Separators CurrentSeparators() {
    return current_separators;
}

void SetSeparators(Separators separators) {
    const Separators before = std::exchange(current_separators, separators);
    if (before.decimal == separators.decimal && before.thousands == separators.thousands)
        return;
    for (const auto& listener : separator_listeners)
        listener();
}

void WhenSeparatorsChange(std::function<void()> listener) {
    separator_listeners.push_back(std::move(listener));
}

QString NTrim(const Decimal& number) {
    return number.ToString().replace(u'.', current_separators.decimal);
}

QString Str(const Decimal& number, int width, int decimals) {
    const QString text = NTrim(number.Rounded(decimals));
    return text.size() > width ? QString(width, u'*') : PadL(text, width);
}

Decimal Val(QStringView text) {
    text = text.trimmed();
    std::string number;
    for (const QChar character : text) {
        const bool is_sign = number.empty() && (character == u'-' || character == u'+');
        if (is_sign || (character >= u'0' && character <= u'9'))
            number += character.toLatin1();
        else if (character == current_separators.decimal && number.find('.') == number.npos)
            number += '.';
        else
            break;
    }
    return Decimal::Parse(number).value_or(0);
}

bool IsTemplateCharacter(QChar character) {
    return QStringView(u"ANX9#LY!").contains(character);
}

QString Transform(const Value& value, QStringView picture) {
    QStringView functions;
    if (picture.startsWith(u'@')) {
        const qsizetype blank = picture.indexOf(u' ');
        functions = picture.left(blank);
        picture = blank < 0 ? QStringView() : picture.sliced(blank + 1);
    }
    const auto has = [&](QChar function) { return functions.contains(function, Qt::CaseInsensitive); };

    QString text = Lay(value, picture, has(u'R'));
    if (has(u'Z') && value.IsEmpty())
        text.fill(u' ');
    if (has(u'B'))
        text = PadR(LTrim(text), static_cast<int>(text.size()));
    return has(u'!') ? Upper(text) : text;
}
