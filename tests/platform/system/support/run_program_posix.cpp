#include "tests/platform/system/support/run_program.h"

QString HostProgram(const QString& program) {
    return program;
}

QString HostPath(const QString& argument) {
    return argument;
}
