#pragma once

#include <QStringList>

struct ProgramResult {
    int exitCode = -1; ///< -1 when it did not start, crashed or ran for over a minute
    QByteArray output, errors;
};

/// Runs another program to its end, with no shell. A test that runs under Wine runs the programs of the
/// machine beneath it, and the paths that it gives them are turned into that machine's own.
ProgramResult RunProgram(const QString& program, const QStringList& arguments = {});
/// Runs a program of this system, as RunProgram does outside Wine.
ProgramResult RunHere(const QString& program, const QStringList& arguments);

/// The machine's own name of a path of this system, for a program of that machine; the same path outside
/// Wine.
QString HostPath(const QString& path);

/// What the program printed. Fails the test unless it exits with 0.
QByteArray OutputOf(const QString& program, const QStringList& arguments = {});

/// How long a program may run.
constexpr int kPatienceMs = 60'000;
