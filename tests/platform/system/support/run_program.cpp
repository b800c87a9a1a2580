#include "tests/platform/system/support/run_program.h"

#include <gtest/gtest.h>
#include <QProcess>

ProgramResult RunHere(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments, QProcess::ReadOnly);
    if (!process.waitForFinished(kPatienceMs) || process.exitStatus() != QProcess::NormalExit)
        return {.errors = process.errorString().toUtf8()};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray OutputOf(const QString& program, const QStringList& arguments) {
    const ProgramResult result = RunProgram(program, arguments);
    EXPECT_EQ(result.exitCode, 0) << qPrintable(program) << ": " << result.errors.toStdString();
    return result.output;
}
