#pragma once

#include <QString>
#include <vector>

#include "platform/runtime/result.h"
#include "platform/runtime/value.h"

struct ExpressionToken {
    enum Kind { Literal, Name, Symbol, End };

    Kind kind;
    int column;
    QString text = {}; ///< a name in upper case, or the one spelling of a symbol that has several
    Value literal = {};
};

/// The last token is always End.
Result<std::vector<ExpressionToken>> SplitExpression(QStringView text);

Failure ExpressionFailure(QStringView text, int column, const QString& reason);
