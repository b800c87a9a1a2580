#include <gtest/gtest.h>
#include <QFile>

#include "tests/platform/system/support/shell_program.h"

void WriteShellProgram(const QString& path, const QByteArray& script) {
    QFile file(path);
    EXPECT_TRUE(file.open(QFile::WriteOnly) && file.write("#!/bin/sh\n" + script) > 0 &&
                file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        << qPrintable(path);
}
