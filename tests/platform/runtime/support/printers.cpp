#include "tests/platform/runtime/support/printers.h"

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

void PrintTo(const Decimal& number, std::ostream* out) {
    *out << number.ToString();
}

void PrintTo(const Date& date, std::ostream* out) {
    *out << date.ToText();
}

void PrintTo(const Value& value, std::ostream* out) {
    *out << Value::TypeName(value.Kind()) << " \"" << value.ToText() << '"';
}

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.text;
    if (!failure.path.isEmpty())
        *out << " (" << failure.path << ')';
}

std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}
