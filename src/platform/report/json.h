#pragma once

#include <QJsonValue>
#include <QStringList>
#include <vector>

namespace report {

/// A JSON value that knows its line and keeps its members in order, neither of which Qt's does.
/// Bad syntax, and asking a value for what it is not, throw a Fault with the line.
class Json {
public:
    static Json Parse(const QByteArray& text);

    int Line() const { return line_; }
    /// Its name in the enclosing object.
    const QString& Name() const { return name_; }
    bool IsArray() const { return value_.isArray(); }

    QString Text() const;
    bool Flag() const;
    double Number(double least, double most) const;
    /// The position of the text among the choices.
    int Choice(const QStringList& choices) const;
    const std::vector<Json>& Items() const;
    const std::vector<Json>& Members() const;

    /// Null when the object has no such member.
    const Json* Find(const QString& name) const;
    const Json& Require(const QString& name) const;
    /// Refuses any other member, so that a misspelt name does not go unnoticed.
    void AllowOnly(const QStringList& names) const;

    [[noreturn]] void Refuse(const QString& reason) const;

private:
    class Reader;

    void Expect(QJsonValue::Type type, const QString& what) const;

    int line_ = 0;
    QString name_;
    QJsonValue value_; ///< of an array or an object, only the type
    std::vector<Json> children_;
};

} // namespace report
