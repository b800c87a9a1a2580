#pragma once

#include <QStringList>

#include "platform/runtime/result.h"

namespace sys {

/// Starts a program that runs on by itself, even after this one has ended. No shell sees the arguments.
Status StartProgram(const QString& path, const QStringList& arguments);

} // namespace sys
