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

/// Runs a command line that the program shows the user as this system would run it, and returns what it
/// printed: through sh on POSIX; on Windows split as the system splits a command line.
QByteArray OutputOfCommandLine(const QString& line);
/// How this system's command that unpacks a zip archive begins.
extern const QString kUnpackZip;

/// The path of a share through which the system reaches a local folder: on POSIX the folder with its root
/// written as a server's two backslashes; on Windows a share of the computer itself.
QString ShareOf(const QString& folder);

/// How long a program may run.
constexpr int kPatienceMs = 60'000;
