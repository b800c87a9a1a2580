#include "tests/platform/system/support/sandbox.h"

#include <gtest/gtest.h>
#include <QDir>

#include "platform/system/files.h"
#include "tests/platform/system/support/second_process.h"

Sandbox::Sandbox()
    : root_(second_process::SandboxTemplate()),
      name_(second_process::SandboxKnownAs(root_.path())),
      previous_folder_(sys::ProgramFolder()),
      settings_(root_.filePath("settings.ini")) {
    EXPECT_TRUE(root_.isValid() && QDir().mkpath(root_.filePath("program")));
    sys::SetProgramFolder(Path());
}

Sandbox::~Sandbox() {
    sys::SetProgramFolder(previous_folder_);
}

QString Sandbox::Path(const QString& name) const {
    const QString folder = sys::JoinPath(name_, "program");
    return name.isEmpty() ? folder : sys::JoinPath(folder, name);
}

QString Sandbox::OnDisk(const QString& name) const {
    return second_process::OnDiskNow(sys::Resolve(Path(name)));
}

QString Sandbox::Write(const QString& name, const QByteArray& content) const {
    const QString path = sys::Resolve(Path(name));
    QDir().mkpath(sys::FolderOf(OnDisk(name)));
    QFile file(OnDisk(name));
    EXPECT_TRUE(file.open(QFile::WriteOnly) && file.write(content) == content.size()) << qPrintable(path);
    return path;
}

QByteArray Sandbox::Read(const QString& name) const {
    QFile file(OnDisk(name));
    EXPECT_TRUE(file.open(QFile::ReadOnly)) << qPrintable(name);
    return file.readAll();
}

QStringList Sandbox::Names(const QString& folder) const {
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    return QDir(OnDisk(folder)).entryList(everything, QDir::Name);
}
