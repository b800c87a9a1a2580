#pragma once

#include <QByteArray>
#include <QString>

/// Makes `path` a program that runs `script` in the shell of the machine beneath, with the program's
/// arguments and in its working folder, and ends with the script's exit code. Fails the test if it cannot.
void WriteShellProgram(const QString& path, const QByteArray& script);
