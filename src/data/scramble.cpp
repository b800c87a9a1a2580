#include "data/scramble.h"

#include <QRandomGenerator>

// The first byte is a random key. Every later byte is the plain one XOR the key, and the next key is the
// byte just stored XOR its position.

QByteArray PassEncrypt(QByteArrayView plain) {
    char key = char(QRandomGenerator::global()->bounded(1, 256));
    QByteArray scrambled(1, key);
    for (qsizetype position = 1; position <= plain.size(); ++position) {
        scrambled += char(key ^ plain[position - 1]);
        key = char(scrambled.back() ^ position);
    }
    return scrambled;
}

QByteArray PassDecrypt(QByteArrayView scrambled) {
    QByteArray plain;
    for (qsizetype position = 1; position < scrambled.size(); ++position) {
        const char key = char(scrambled[position - 1] ^ (position - 1));
        plain += char(key ^ scrambled[position]);
    }
    return plain;
}
