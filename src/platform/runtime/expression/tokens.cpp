#include "platform/runtime/expression/tokens.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using Token = ExpressionToken;

enum Group { kNumber = 1, kText, kBracedName, kSymbol, kName };

// A name may hold a dot, but not the one that begins ".AND." in "PAID.AND.DUE".
const QRegularExpression& TokenPattern() {
    static const QRegularExpression pattern(R"((\d+(?:\.\d+)?|\.\d+))"
                                            R"(|('[^']*'|"[^"]*"))"
                                            R"(|\{([^{}]+)\})"
                                            R"(|(\.(?:AND|OR|NOT|T|F)\.|==|!=|<>|<=|>=|[-+*/=<>#$!(),]))"
                                            R"(|([A-Z_]\w*(?:(?:->|\.(?!(?:AND|OR|NOT)\.))[A-Z_]\w*)?))",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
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

std::optional<Token> TokenOf(const QRegularExpressionMatch& match, int column) {
    const QString text = match.captured();
    switch (match.lastCapturedIndex()) {
        case kNumber:
            if (const auto number = Decimal::Parse(text))
                return Token{Token::Literal, column, text, *number};
            return {};
        case kText: return Token{Token::Literal, column, text, text.sliced(1).chopped(1)};
        case kBracedName: return Token{Token::Name, column, match.captured(kBracedName).trimmed().toUpper()};
        case kSymbol: return WordToken(text.toUpper(), Token::Symbol, column);
        case kName: return WordToken(text.toUpper(), Token::Name, column);
        default: return {};
    }
}

} // namespace

Result<std::vector<Token>> SplitExpression(QStringView text) {
    const QString source = text.toString();
    std::vector<Token> tokens;
    int position = 0;
    while (position < source.size()) {
        if (source[position].isSpace()) {
            ++position;
            continue;
        }
        const auto match = TokenPattern().match(source, position, QRegularExpression::NormalMatch,
                                                QRegularExpression::AnchorAtOffsetMatchOption);
        const std::optional<Token> token = TokenOf(match, position + 1);
        if (!token)
            return ExpressionFailure(text, position + 1, "Unreadable text");
        tokens.push_back(*token);
        position = static_cast<int>(match.capturedEnd());
    }
    tokens.push_back({Token::End, position + 1});
    return tokens;
}

Failure ExpressionFailure(QStringView text, int column, const QString& reason) {
    return {Failure::Invalid,
            QString("%1 at column %2 of \"%3\"").arg(reason, QString::number(column), text)};
}
