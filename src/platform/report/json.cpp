#include "platform/report/json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/report/fault.h"

namespace report {

/// Walks a text that Qt has found well-formed, so it only needs to see where each value ends.
class Json::Reader {
public:
    explicit Reader(const QByteArray& text) : text_(text) {}

    Json Read() {
        Json json;
        const char first = Next();
        json.line_ = line_;
        if (first != '{' && first != '[') {
            json.value_ = ReadScalar();
            return json;
        }
        json.value_ = first == '{' ? QJsonValue::Object : QJsonValue::Array;
        for (++at_; Next() != '}' && Next() != ']';) {
            const QString name = first == '{' ? ReadScalar().toString() : QString();
            Json child = Read();
            child.name_ = name;
            if (first == '{' && json.Find(name))
                child.Refuse("stands here twice");
            json.children_.push_back(std::move(child));
        }
        ++at_;
        return json;
    }

private:
    static bool IsSeparator(char character) { return QByteArrayView(" \t\r\n,:").contains(character); }

    char Next() {
        for (; IsSeparator(text_[at_]); ++at_)
            line_ += text_[at_] == '\n';
        return text_[at_];
    }

    QJsonValue ReadScalar() {
        const qsizetype start = at_;
        if (text_[at_++] == '"') {
            while (text_[at_] != '"')
                at_ += text_[at_] == '\\' ? 2 : 1;
            ++at_;
        }
        while (!IsSeparator(text_[at_]) && text_[at_] != '}' && text_[at_] != ']')
            ++at_;
        const QByteArray scalar = text_.mid(start, at_ - start);
        line_ += scalar.count('\n');
        return QJsonDocument::fromJson('[' + scalar + ']').array().at(0);
    }

    const QByteArray& text_;
    qsizetype at_ = 0;
    int line_ = 1;
};

Json Json::Parse(const QByteArray& text) {
    const QByteArray byte_order_mark = "\xEF\xBB\xBF";
    if (text.startsWith(byte_order_mark))
        return Parse(text.mid(byte_order_mark.size()));

    QJsonParseError error;
    if (QJsonDocument::fromJson(text, &error).isNull())
        throw Fault{int(text.left(error.offset).count('\n')) + 1, error.errorString(), Failure::Damaged};
    return Reader(text).Read();
}

QString Json::Text() const {
    Expect(QJsonValue::String, "a text in quotes");
    return value_.toString();
}

bool Json::Flag() const {
    Expect(QJsonValue::Bool, "true or false");
    return value_.toBool();
}

double Json::Number(double least, double most) const {
    if (!value_.isDouble() || value_.toDouble() < least || value_.toDouble() > most)
        Refuse(QString("must be a number from %1 to %2").arg(least).arg(most));
    return value_.toDouble();
}

int Json::Choice(const QStringList& choices) const {
    if (!choices.contains(Text()))
        Refuse("must be one of: " + choices.join(", "));
    return choices.indexOf(Text());
}

const std::vector<Json>& Json::Items() const {
    Expect(QJsonValue::Array, "a list in [ ]");
    return children_;
}

const std::vector<Json>& Json::Members() const {
    Expect(QJsonValue::Object, "an object in { }");
    return children_;
}

const Json* Json::Find(const QString& name) const {
    const auto member = std::ranges::find(Members(), name, &Json::name_);
    return member == children_.end() ? nullptr : &*member;
}

const Json& Json::Require(const QString& name) const {
    if (!Find(name))
        Refuse(QString("needs \"%1\"").arg(name));
    return *Find(name);
}

void Json::AllowOnly(const QStringList& names) const {
    for (const Json& member : Members()) {
        if (!names.contains(member.name_))
            member.Refuse("is none of: " + names.join(", "));
    }
}

void Json::Refuse(const QString& reason) const {
    throw Fault{line_, (name_.isEmpty() ? "this " : '"' + name_ + "\" ") + reason, Failure::Damaged};
}

void Json::Expect(QJsonValue::Type type, const QString& what) const {
    if (value_.type() != type)
        Refuse("must be " + what);
}

} // namespace report
