#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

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

/// This system's name of a file of the machine beneath, which does not hang on the current drive.
QString WindowsNameOf(const char* unix_name) {
    using DosName = wchar_t*(CDECL*)(const char*);
    static const auto dos_name = reinterpret_cast<DosName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_dos_file_name")));
    wchar_t* const name = dos_name(unix_name);
    if (!name)
        return unix_name;
    const QString found = QString::fromWCharArray(name);
    HeapFree(GetProcessHeap(), 0, name);
    return found;
}

/// Wine names only files whose folder is there, so a path to be made is named by its nearest folder that is.
QString UnixNameOf(const QString& path) {
    const QString windows = QString(path).replace(u'/', u'\\');
    if (char* const name = WineUnixName()(windows.toStdWString().c_str())) {
        const QString found = QString::fromUtf8(name);
        HeapFree(GetProcessHeap(), 0, name);
        return found;
    }
    const qsizetype cut = windows.lastIndexOf(u'\\');
    if (cut <= 2) // the drive itself is unknown
        return path;
    return UnixNameOf(windows.left(cut)) + "/" + windows.sliced(cut + 1);
}

/// The machine's own program for one that a test names alone: they are all in its folder of programs.
QString HostProgram(const QString& program) {
    const bool alone = !program.contains(u'/') && !program.contains(u'\\');
    return alone ? "/usr/bin/" + program : program;
}

/// An argument with this system's paths in the machine's own names. A path may also stand inside a
/// longer argument, as in "-DNAME=C:/folder" or a shell's command; there its drive alone is turned.
QString HostArgument(const QString& argument) {
    static const QRegularExpression kWholePath(R"(^[A-Za-z]:[/\\])");
    static const QRegularExpression kDrive(R"((?<![\w:])([A-Za-z]):/)");
    if (kWholePath.match(argument).hasMatch())
        return UnixNameOf(argument);
    QString turned;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& drive : kDrive.globalMatch(argument)) {
        QString root = UnixNameOf(drive.captured(1) + ":\\");
        if (!root.endsWith(u'/'))
            root += u'/';
        turned += argument.sliced(done, drive.capturedStart() - done) + root;
        done = drive.capturedEnd();
    }
    return turned + argument.sliced(done);
}

/// The argument as one word of the shell, whatever it holds.
QString ShellWord(const QString& argument) {
    return "'" + QString(argument).replace(u'\'', R"('\'')") + "'";
}

} // namespace

QString HostPath(const QString& path) {
    return WineUnixName() ? UnixNameOf(path) : path;
}

// Wine hands a program of the machine beneath it neither pipes nor its exit code, and its arguments only
// through a command line of this system. So the whole command goes into a script of that machine's shell,
// which leaves the output and the exit code in files beside it.
ProgramResult RunProgram(const QString& program, const QStringList& arguments) {
    if (!WineUnixName())
        return RunHere(program, arguments);
    const QTemporaryDir folder;
    const auto file = [&](const char* name) { return folder.filePath(name); };
    const QString here = UnixNameOf(folder.path());
    const auto there = [&](const char* name) { return ShellWord(here + "/" + name); };
    QStringList command{ShellWord(HostProgram(program))};
    for (const QString& argument : arguments)
        command << ShellWord(HostArgument(argument));
    QFile script(file("run"));
    if (!script.open(QFile::WriteOnly) ||
        !script.write(
            QString("%1 </dev/null >%2 2>%3\necho $? >%4 && mv %4 %5\n")
                .arg(command.join(u' '), there("output"), there("errors"), there("code.part"), there("code"))
                .toUtf8()))
        return {.errors = script.errorString().toUtf8()};
    script.close();
    if (!QProcess::startDetached(WindowsNameOf("/bin/sh"), {UnixNameOf(script.fileName())}))
        return {.errors = "The shell did not start"};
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

QByteArray OutputOfCommandLine(const QString& line) {
    int count = 0;
    wchar_t** const words = CommandLineToArgvW(line.toStdWString().c_str(), &count);
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(words[i]);
    LocalFree(words);
    if (arguments.isEmpty())
        return {};
    QString program = arguments.takeFirst();
    // Windows' own tar unpacks zip archives, as the machine's GNU tar does not; its bsdtar does.
    if (program == "tar" && WineUnixName())
        program = "bsdtar";
    return OutputOf(program, arguments);
}

const QString kUnpackZip = "tar -xf ";

// Wine reaches a server's share through a link in its own folder of devices; Windows has a share of each
// drive.
QString ShareOf(const QString& folder) {
    const QString windows = QString(folder).replace(u'/', u'\\');
    if (!WineUnixName())
        return R"(\\localhost\)" + windows.left(1) + "$" + windows.sliced(2);
    const QString drive = UnixNameOf("C:\\"); // its devices' folder, then "c:/"
    const QString server = drive.left(drive.lastIndexOf(u'/', -2)) + "/unc/localhost";
    const QString share = QString::number(qHash(folder), 16);
    OutputOf("mkdir", {"-p", server});
    OutputOf("ln", {"-sfn", folder, server + "/" + share});
    return R"(\\localhost\)" + share;
}
