#include "platform/runtime/code_page.h"

#include <QtEndian>
#include <algorithm>
#include <string_view>

namespace cp850 {
namespace {

/// The bytes below this are ASCII.
constexpr char16_t kUpperHalfStart = 0x80;

constexpr std::u16string_view kUpperHalf = u"ÇüéâäàåçêëèïîìÄÅ"
                                           u"ÉæÆôöòûùÿÖÜø£Ø×ƒ"
                                           u"áíóúñÑªº¿®¬½¼¡«»"
                                           u"░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
                                           u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤"
                                           u"ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
                                           u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´"
                                           u"\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
static_assert(kUpperHalf.size() == 128);

std::optional<char> ByteOf(QChar character) {
    if (character.unicode() < kUpperHalfStart)
        return static_cast<char>(character.unicode());
    const size_t index = kUpperHalf.find(character.unicode());
    if (index == kUpperHalf.npos)
        return {};
    return static_cast<char>(kUpperHalfStart + index);
}

/// Eight bytes at a time: every text that is read from a table comes by here.
bool IsAscii(QByteArrayView bytes) {
    quint64 bits = 0;
    qsizetype at = 0;
    for (; at + 8 <= bytes.size(); at += 8)
        bits |= qFromUnaligned<quint64>(bytes.data() + at);
    for (; at < bytes.size(); ++at)
        bits |= static_cast<quint8>(bytes[at]);
    return (bits & 0x8080808080808080) == 0;
}

} // namespace

bool CanHold(QChar character) {
    return ByteOf(character).has_value();
}

bool CanHold(QStringView text) {
    return std::ranges::all_of(text, [](QChar character) { return CanHold(character); });
}

QString Decode(QByteArrayView bytes) {
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const unsigned char byte : bytes)
        *out++ = byte < kUpperHalfStart ? char16_t{byte} : kUpperHalf[byte - kUpperHalfStart];
    return text;
}

std::optional<QByteArray> Encode(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text) {
        const std::optional<char> byte = ByteOf(character);
        if (!byte)
            return {};
        *out++ = *byte;
    }
    return bytes;
}

} // namespace cp850
