#pragma once

#include <QStringList>

struct ProgramResult {
    int exitCode = -1; ///< -1 when it did not start, crashed or ran for over a minute
    QByteArray output, errors;
};

/// Runs another program to its end, with no shell.
ProgramResult RunProgram(const QString& program, const QStringList& arguments = {});

/// What the program printed. Fails the test unless it exits with 0.
QByteArray OutputOf(const QString& program, const QStringList& arguments = {});
