// The Windows program of WriteShellProgram: runs the script named as itself with ".sh", with its own
// arguments, and ends with the script's exit code.
#include <QCoreApplication>

#include "platform/system/files.h"
#include "tests/platform/system/support/run_program.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    arguments.prepend(sys::WithExtension(QCoreApplication::applicationFilePath(), ".sh"));
    return RunProgram("/bin/sh", arguments).exitCode;
}
