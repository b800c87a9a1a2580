#include "tests/platform/system/support/run_program.h"

ProgramResult RunProgram(const QString& program, const QStringList& arguments) {
    return RunHere(program, arguments);
}

QString HostPath(const QString& path) {
    return path;
}
