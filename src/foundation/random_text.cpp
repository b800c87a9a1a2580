#include "foundation/random_text.h"

#include <QRandomGenerator>

#include "foundation/numbers.h"

double VORandom(std::optional<quint32> seed) {
    static QRandomGenerator generator = QRandomGenerator::securelySeeded();
    if (seed)
        generator.seed(*seed);
    return generator.generateDouble();
}

QString RetRandomString2(int length, QChar lowest, QChar highest) {
    const int width = highest.unicode() - lowest.unicode() + 1;
    QString text;
    int previous = 0;
    while (text.size() < length) {
        const int offset = width > 1 ? static_cast<int>(VORandom() * width) : 0;
        if (offset != previous || width <= 1)
            text += QChar(lowest.unicode() + offset);
        previous = offset;
    }
    return text;
}

QString RetRandomString(int length) {
    return RetRandomString2(length, u'A', u'Z');
}

quint32 RetRandomNumber(int digits) {
    return static_cast<quint32>(VOVal(RetRandomString2(digits, u'0', u'9')).Unscaled());
}
