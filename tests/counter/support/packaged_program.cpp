#include "tests/counter/support/packaged_program.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>

#include "tests/platform/system/support/run_program.h"

namespace {

/// From the bottom left corner of the screen.
constexpr QPoint kMenuButton(50, -60);

} // namespace

PackagedProgram::PackagedProgram() {
    // Of src/ alone: the whole build's installation writes a manifest, on which parallel tests would meet.
    const QString build = QCoreApplication::applicationDirPath() + "/../src";
    OutputOf("cmake", {"--install", build, "--prefix", folder_.path()});
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
}

PackagedProgram::~PackagedProgram() {
    Kill();
}

QStringList PackagedProgram::Files(const QString& folder, const QString& mask) const {
    QStringList paths;
    for (const QFileInfo& file : QDir(Path(folder)).entryInfoList({mask}, QDir::Files, QDir::Name))
        paths << file.filePath();
    return paths;
}

DbfContent PackagedProgram::Table(const QString& table) const {
    return ReadWithDbfread(Path("QZ2DB/" + table + ".QZ2"));
}

void PackagedProgram::Start() {
    desktop.Launch(process_, Path("vu-rozid"));
}

void PackagedProgram::Kill() {
    process_.kill();
    process_.waitForFinished();
}

int PackagedProgram::ExitCode() {
    WaitUntil("the program's end",
              [&] { return process_.state() == QProcess::NotRunning || process_.waitForFinished(0); });
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void PackagedProgram::FirstStart() {
    Start();
    desktop.WaitFor("WinDBNew");
    desktop.PressUntil("WinDBNew", "alt+t", "WinIndexes");
    BuildIndexes();
    desktop.WaitFor("WinLogin");
    desktop.Type("admin\n864\n" + kPassword + "\n\n");
    desktop.WaitFor("WinConfirmNewPass");
    desktop.Type(kPassword + "\n\n");
    desktop.WaitFor("WinStart");
}

void PackagedProgram::BuildIndexes() {
    desktop.WaitFor("WinIndexes");
    desktop.Press("Return");
    desktop.PressUntil("WinIndexes", "alt+c", "WinLogin");
}

void PackagedProgram::LogIn(const QString& name, const QString& password) {
    desktop.WaitFor("WinLogin");
    // Also while the splash screen's second lasts.
    EXPECT_TRUE(desktop.FocusedIsInFront());
    desktop.Type(name + "\n" + password + "\n\n\n");
    desktop.WaitFor("WinStart");
}

void PackagedProgram::EnterRates(const QString& code, const QString& buying, const QString& selling) {
    QStringList rows = Table("M_MAUANG").Column("KODE").sliced(1); // without the base currency
    rows.sort();
    Menu("Down Down Down Return");
    desktop.WaitFor("WinMataUangKurs");
    desktop.Press(QString("Down ").repeated(rows.indexOf(code)));
    desktop.Type(buying + "\n" + selling + "\n");
    desktop.Press("Escape");
    desktop.WaitFor("WinStart");
}

void PackagedProgram::Save(const QString& paid) {
    const qsizetype receipts = Files("Printouts", "*.pdf").size();
    desktop.Press("F10");
    desktop.WaitFor("Simpan?");
    desktop.Press("Return");
    if (!paid.isEmpty()) {
        desktop.WaitFor("WinBayar");
        desktop.Type(paid + "\n\n");
    }
    WaitUntil("the receipt", [&] { return Files("Printouts", "*.pdf").size() > receipts; });
    desktop.WaitFor("WinStart");
}

void PackagedProgram::Menu(const QString& keys) {
    desktop.Click(QPoint(0, desktop.Size().height()) + kMenuButton);
    desktop.Press(keys);
}

int PackagedProgram::Exit() {
    desktop.Press("alt+F4");
    desktop.WaitFor("VU-ROZID");
    desktop.Press("Return");
    return ExitCode();
}
