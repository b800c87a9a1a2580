#include "tests/platform/system/support/sandbox.h"

#include <gtest/gtest.h>
#include <QDir>

#include "platform/system/files.h"

Sandbox::Sandbox() : previous_folder_(sys::ProgramFolder()), settings_(root_.filePath("settings.ini")) {
    EXPECT_TRUE(root_.isValid() && QDir().mkpath(Path()));
    sys::SetProgramFolder(Path());
}

Sandbox::~Sandbox() {
    sys::SetProgramFolder(previous_folder_);
}

QString Sandbox::Path(const QString& name) const {
    const QString folder = root_.filePath("program");
    return name.isEmpty() ? folder : sys::JoinPath(folder, name);
}

QString Sandbox::Write(const QString& name, const QByteArray& content) const {
    const QString path = sys::Resolve(Path(name));
    QDir().mkpath(sys::FolderOf(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QFile::WriteOnly) && file.write(content) == content.size()) << qPrintable(path);
    return path;
}

QByteArray Sandbox::Read(const QString& name) const {
    QFile file(sys::Resolve(Path(name)));
    EXPECT_TRUE(file.open(QFile::ReadOnly)) << qPrintable(name);
    return file.readAll();
}

QStringList Sandbox::Names(const QString& folder) const {
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    return QDir(sys::Resolve(Path(folder))).entryList(everything, QDir::Name);
}
