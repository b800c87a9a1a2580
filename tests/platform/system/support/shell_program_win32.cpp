#include <gtest/gtest.h>
#include <QFile>

#include "platform/system/files.h"
#include "tests/platform/system/support/shell_program.h"

// A script of the machine beneath is no program of Windows, and Wine gives back no exit code of one
// started directly: the program is a copy of a small Windows program that runs the script beside it.
void WriteShellProgram(const QString& path, const QByteArray& script) {
    QFile::remove(path);
    QFile file(sys::WithExtension(path, ".sh"));
    EXPECT_TRUE(QFile::copy(VU_SHELL_STAND_IN, path) && file.open(QFile::WriteOnly) && file.write(script) > 0)
        << qPrintable(path);
}
