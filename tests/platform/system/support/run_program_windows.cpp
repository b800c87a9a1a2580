#include <windows.h>

#include <QRegularExpression>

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
