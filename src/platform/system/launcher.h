#pragma once

#include <QStringList>

#include "platform/runtime/result.h"

namespace sys {

/// Starts a program that runs on by itself, even after this one has ended. No shell sees the arguments.
Status StartProgram(const QString& path, const QStringList& arguments);
/// Runs a program in `folder` and waits for its end. Gives its exit code, or -1 when it crashed.
Result<int> RunToEnd(const QString& path, const QStringList& arguments, const QString& folder);

/// The line to type into this system's own command prompt that unpacks a zip archive over a folder,
/// overwriting what is there. The paths are quoted.
QString UnpackCommand(const QString& archive, const QString& folder);

} // namespace sys
