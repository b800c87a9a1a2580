#pragma once

#include <vector>

#include "platform/runtime/expression.h"

/// Every form of the operator or built-in function with this upper-case name. Their results depend on
/// their arguments alone. The comparisons take any types: the caller sees to it that both are the same.
std::vector<Expression::Function> BuiltInForms(const QString& name);
