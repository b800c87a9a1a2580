#include "platform/runtime/expression/tokens.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace {

using Token = ExpressionToken;

// Each scanner below looks only at the token it reads, so splitting is linear in the text: a formula
// from a damaged layout may run to hundreds of thousands of characters.

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool StartsName(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool InName(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

qsizetype EndOf(QStringView text, qsizetype from, bool (*belongs)(QChar)) {
    while (from < text.size() && belongs(text[from]))
        ++from;
    return from;
}

bool DigitAt(QStringView text, qsizetype at) {
    return at < text.size() && IsDigit(text[at]);
}

// Each gives the length of its kind of token at the start of `rest`, or 0 when there is none.

qsizetype NumberLength(QStringView rest) {
    const qsizetype whole = EndOf(rest, 0, IsDigit);
    if (whole == 0)
        return rest.front() == u'.' && DigitAt(rest, 1) ? EndOf(rest, 1, IsDigit) : 0;
    return rest.sliced(whole).startsWith(u'.') && DigitAt(rest, whole + 1) ? EndOf(rest, whole + 1, IsDigit)
                                                                           : whole;
}

qsizetype QuotedLength(QStringView rest) {
    if (rest.front() != u'\'' && rest.front() != u'"')
        return 0;
    return rest.indexOf(rest.front(), 1) + 1;
}

qsizetype BracedLength(QStringView rest) {
    if (rest.front() != u'{')
        return 0;
    qsizetype close = 1;
    while (close < rest.size() && rest[close] != u'{' && rest[close] != u'}')
        ++close;
    return close > 1 && close < rest.size() && rest[close] == u'}' ? close + 1 : 0;
}

// Longer spellings first, so that "<=" is not read as "<".
constexpr std::array kSymbols = {u".AND.", u".OR.", u".NOT.", u".T.", u".F.", u"==", u"!=", u"<>",
                                 u"<=",    u">=",   u"-",     u"+",   u"*",   u"/",  u"=",  u"<",
                                 u">",     u"#",    u"$",     u"!",   u"(",   u")",  u","};

qsizetype SymbolLength(QStringView rest) {
    for (const char16_t* symbol : kSymbols) {
        const QStringView spelling(symbol);
        if (rest.startsWith(spelling, Qt::CaseInsensitive))
            return spelling.size();
    }
    return 0;
}

// A name may hold one "->" or dot, but not the dot that begins ".AND." in "PAID.AND.DUE".
qsizetype NameLength(QStringView rest) {
    if (!StartsName(rest.front()))
        return 0;
    const qsizetype first = EndOf(rest, 1, InName);
    const QStringView after = rest.sliced(first);
    const bool operator_follows = after.startsWith(u".AND.", Qt::CaseInsensitive) ||
                                  after.startsWith(u".OR.", Qt::CaseInsensitive) ||
                                  after.startsWith(u".NOT.", Qt::CaseInsensitive);
    const qsizetype joint = after.startsWith(u"->") ? 2 : after.startsWith(u'.') && !operator_follows ? 1 : 0;
    if (joint == 0 || joint >= after.size() || !StartsName(after[joint]))
        return first;
    return EndOf(rest, first + joint + 1, InName);
}

Token WordToken(const QString& word, Token::Kind kind, int column) {
    static const QHash<QString, bool> kLogics = {
        {".T.", true}, {"TRUE", true}, {".F.", false}, {"FALSE", false}};
    static const QHash<QString, QString> kSynonyms = {{"AND", ".AND."}, {"OR", ".OR."}, {"NOT", "!"},
                                                      {".NOT.", "!"},   {"!=", "<>"},   {"#", "<>"}};
    if (kLogics.contains(word))
        return {Token::Literal, column, word, kLogics[word]};
    if (kSynonyms.contains(word))
        return {Token::Symbol, column, kSynonyms[word]};
    return {kind, column, word};
}

struct Scanned {
    Token token;
    qsizetype length;
};

/// The token at the start of `rest`, which is neither empty nor begins with a space.
std::optional<Scanned> Scan(QStringView rest, int column) {
    if (const qsizetype length = NumberLength(rest)) {
        const QStringView digits = rest.first(length);
        if (const auto number = Decimal::Parse(digits))
            return Scanned{{Token::Literal, column, digits.toString(), *number}, length};
        return {};
    }
    if (const qsizetype length = QuotedLength(rest)) {
        const QString text = rest.first(length).toString();
        return Scanned{{Token::Literal, column, text, text.sliced(1).chopped(1)}, length};
    }
    if (const qsizetype length = BracedLength(rest))
        return Scanned{{Token::Name, column, rest.sliced(1, length - 2).trimmed().toString().toUpper()},
                       length};
    if (const qsizetype length = SymbolLength(rest))
        return Scanned{WordToken(rest.first(length).toString().toUpper(), Token::Symbol, column), length};
    if (const qsizetype length = NameLength(rest))
        return Scanned{WordToken(rest.first(length).toString().toUpper(), Token::Name, column), length};
    return {};
}

} // namespace

Result<std::vector<Token>> SplitExpression(QStringView text) {
    std::vector<Token> tokens;
    qsizetype position = 0;
    while (position < text.size()) {
        if (text[position].isSpace()) {
            ++position;
            continue;
        }
        const int column = static_cast<int>(position + 1);
        const std::optional<Scanned> scanned = Scan(text.sliced(position), column);
        if (!scanned)
            return ExpressionFailure(text, column, "Unreadable text");
        tokens.push_back(scanned->token);
        position += scanned->length;
    }
    tokens.push_back({Token::End, static_cast<int>(position + 1)});
    return tokens;
}

Failure ExpressionFailure(QStringView text, int column, const QString& reason) {
    // Quote only the stretch around the fault: the whole of a long formula, or of a long name in the
    // reason, would not fit a box.
    constexpr qsizetype kReach = 40;
    const auto excerpt = [](QStringView whole, qsizetype from, qsizetype to) {
        from = std::max<qsizetype>(0, from);
        to = std::min(whole.size(), to);
        return QString(from > 0 ? "..." : "") + whole.sliced(from, to - from).toString() +
               QString(to < whole.size() ? "..." : "");
    };
    return {Failure::Invalid, QString("%1 at column %2 of \"%3\"")
                                  .arg(excerpt(reason, 0, 2 * kReach), QString::number(column),
                                       excerpt(text, column - 1 - kReach, column - 1 + kReach))};
}
