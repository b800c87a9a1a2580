#include "foundation/numbers.h"

#include <algorithm>

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

QChar VODecimalSepChr() {
    return CurrentSeparators().decimal;
}

QString VOUnTransValue(const QString& text, QChar decimal_separator) {
    QString kept;
    for (const QChar character : text) {
        if ((character >= u'0' && character <= u'9') || character == u'-' || character == decimal_separator)
            kept += character;
        else if (!kept.isEmpty() && character != u',' && character != CurrentSeparators().thousands)
            break;
    }
    return kept;
}

QString VOUnTransValuePict(const QString& text, const QString& picture) {
    QString kept;
    for (qsizetype i = 0; i < std::min(text.size(), picture.size()); ++i) {
        if (QStringView(u"9-.").contains(picture[i]))
            kept += text[i];
        else if (!kept.isEmpty() && picture[i] != u',')
            break;
        else if (text[i] == u'-' && kept.endsWith(u' '))
            kept.back() = u'-';
    }
    return kept;
}

Decimal VOVal(const QString& text) {
    return Val(VOUnTransValue(text, VODecimalSepChr()));
}

Decimal VODivide(const Decimal& dividend, const Decimal& divisor, int decimals) {
    return divisor.IsZero() ? 0 : Decimal::Divide(dividend, divisor, decimals);
}

Decimal VODebet(const Decimal& amount) {
    return amount.Abs();
}

Decimal VORoundDec(const Decimal& value, int decimals) {
    return value.Rounded(std::min(decimals, value.Decimals()));
}

Decimal VOInteger(const Decimal& value) {
    return value.Truncated();
}

QString VORetDec(const Decimal& value) {
    return value.ToString().right(value.Decimals());
}

QString VOTransform(const Decimal& value, const QString& picture) {
    return VOTransform2(value, picture, "-", "");
}

QString VOTransform2(const Decimal& value, const QString& picture, const QString& zero_text,
                     const QString& suffix) {
    if (value.IsZero() && !zero_text.isEmpty())
        return zero_text.rightJustified(picture.size() + suffix.size());
    return Transform(value, picture) + suffix;
}

QString VOSetOutput(const Decimal& value) {
    const qsizetype whole_length = value.ToString().section(u'.', 0, 0).size();
    QString picture = VORetPicture(QString(whole_length, u'9'));
    if (value.Decimals() > 0)
        picture += u'.' + QString(value.Decimals(), u'9');
    return LTrim(Transform(value, picture));
}

QString VOTakeOutZeroDec(QString text) {
    if (!text.contains(VODecimalSepChr()))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(VODecimalSepChr()))
        text.chop(1);
    return text;
}

QString VORetPicture(QString digits) {
    constexpr int kGroup = 3;
    for (qsizetype position = digits.size() - kGroup; position > 0; position -= kGroup)
        digits.insert(position, u',');
    return digits;
}

QString NumberPicture(int length, int decimals) {
    const QString fraction = decimals > 0 ? "." + QString(decimals, u'9') : QString();
    return VORetPicture(QString(length - fraction.size(), u'9')) + fraction;
}

QString NotTemplatePict(QString picture) {
    std::ranges::replace_if(picture, IsTemplateCharacter, QChar(u' '));
    return picture;
}
