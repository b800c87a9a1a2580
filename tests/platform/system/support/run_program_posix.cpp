#include "tests/platform/system/support/run_program.h"

ProgramResult RunProgram(const QString& program, const QStringList& arguments) {
    return RunHere(program, arguments);
}

QString HostPath(const QString& path) {
    return path;
}

QByteArray OutputOfCommandLine(const QString& line) {
    return OutputOf("sh", {"-c", line});
}

const QString kUnpackZip = "unzip ";

QString ShareOf(const QString& folder) {
    return R"(\\)" + folder.mid(1);
}
