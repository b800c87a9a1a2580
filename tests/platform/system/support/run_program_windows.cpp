#include <windows.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "tests/platform/system/support/run_program.h"

namespace {

using UnixName = char*(CDECL*)(const wchar_t*);

/// Wine's way to the machine's own name of a file; none outside Wine.
UnixName WineUnixName() {
    static const auto unix_name = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    return unix_name;
}

} // namespace

// The tests name the machine's programs alone, and they are in its folder of programs.
QString HostProgram(const QString& program) {
    const bool alone = !program.contains(u'/') && !program.contains(u'\\');
    return WineUnixName() && alone ? "/usr/bin/" + program : program;
}

QString HostPath(const QString& argument) {
    static const QRegularExpression kDrivePath(R"(^[A-Za-z]:[/\\])");
    if (!WineUnixName() || !kDrivePath.match(argument).hasMatch())
        return argument;
    char* const name = WineUnixName()(QString(argument).replace(u'/', u'\\').toStdWString().c_str());
    const QString found = name ? QString::fromUtf8(name) : argument;
    HeapFree(GetProcessHeap(), 0, name);
    return found;
}

// Wine hands a program of the machine beneath it neither pipes nor its exit code, so a shell of that
// machine writes them into files.
ProgramResult RunProgram(const QString& program, const QStringList& arguments) {
    if (!WineUnixName())
        return RunHere(program, arguments);
    const QTemporaryDir folder;
    const auto file = [&](const char* name) { return folder.filePath(name); };
    QStringList wrapped{
        "-c", R"("$@" >"$0/output" 2>"$0/errors"; echo $? >"$0/code.part"; mv "$0/code.part" "$0/code")",
        HostPath(folder.path()), HostProgram(program)};
    for (const QString& argument : arguments)
        wrapped << HostPath(argument);
    QProcess::startDetached("/bin/sh", wrapped);
    for (const QDeadlineTimer deadline(kPatienceMs); !QFile::exists(file("code")); QThread::msleep(10)) {
        if (deadline.hasExpired())
            return {.errors = "It did not end in time"};
    }
    const auto read = [&](const char* name) {
        QFile content(file(name));
        return content.open(QFile::ReadOnly) ? content.readAll() : QByteArray();
    };
    return {read("code").trimmed().toInt(), read("output"), read("errors")};
}
