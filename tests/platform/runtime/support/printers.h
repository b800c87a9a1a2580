#pragma once

#include <ostream>

#include "platform/runtime/result.h"
#include "platform/runtime/value.h"

// How GoogleTest shows these types when an expectation fails.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const Decimal& number, std::ostream* out);
void PrintTo(const Date& date, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);
void PrintTo(const Failure& failure, std::ostream* out);

/// For `EXPECT_TRUE(...) << text` and SCOPED_TRACE.
std::ostream& operator<<(std::ostream& out, const QString& text);
