#include "platform/system/serial_line_win32.h"

#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <QThread>

#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/run_program.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

/// Plays the device at the far end of a pseudo-terminal of the machine beneath Wine, which Wine takes for
/// COM9. The port is given flow control of both kinds first, as another program may have left it; once the
/// file "opened" is there, the script writes the line's settings, as the machine's own stty sees them, in
/// the file "settings".
constexpr char kDevice[] = R"(import os, subprocess, sys, time
drive, opened, settings = sys.argv[1:]
master, slave = os.openpty()
name = os.ttyname(slave)
subprocess.run(["stty", "-F", name, "ixon", "ixoff", "crtscts"], check=True)
port = os.path.join(os.path.dirname(os.path.normpath(drive)), "com9")
os.symlink(name, port + ".new")
os.rename(port + ".new", port)
deadline = time.time() + 30
while not os.path.exists(opened) and time.time() < deadline:
    time.sleep(0.01)
with open(settings + ".part", "w") as out:
    out.write(subprocess.run(["stty", "-F", name, "-a"], capture_output=True, text=True).stdout)
os.rename(settings + ".part", settings)
os.remove(port)
)";

/// Waits for the file, and gives what it holds.
QByteArray Arrived(const QString& path) {
    for (const QDeadlineTimer deadline(30'000); !QFile::exists(path) && !deadline.hasExpired();)
        QThread::msleep(10);
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

// XON and XOFF would be taken out of the data, and a device that never raises CTS would stop every write.
TEST(SerialLine, TakesAwayTheFlowControlThatThePortHadBefore) {
    Sandbox sandbox;
    // In the background, so that this test alone opens the port. The paths' drives become the machine's.
    const QString command = QString("python3 '%1' '%2' '%3' '%4' </dev/null >/dev/null 2>&1 &")
                                .arg(sandbox.Write("device.py", kDevice), QDir::rootPath(),
                                     sandbox.Path("opened"), sandbox.Path("settings"));
    ASSERT_EQ(RunProgram("sh", {"-c", command}).exitCode, 0);

    sys::SerialLine line({});
    for (const QDeadlineTimer deadline(30'000); !line.Open("COM9", {}, 4096) && !deadline.hasExpired();)
        QThread::msleep(10);
    sandbox.Write("opened", "");
    const QByteArray settings = Arrived(sandbox.Path("settings"));
    ASSERT_TRUE(line.IsOpen());
    for (const char* none : {" -ixon", " -ixoff", " -crtscts"})
        EXPECT_THAT(settings.toStdString(), testing::HasSubstr(none));
}

// Some virtual ports report XON and XOFF as one character, and Windows refuses such a state even with flow
// control off, where Wine takes it: the state handed over has the usual two, and the rest that it was given.
TEST(SerialLine, AStateWithXonEqualToXoffGetsTheUsualPair) {
    for (const BYTE reported : {0x00, 0x13}) {
        DCB port{.DCBlength = sizeof(DCB), .BaudRate = 115200};
        port.fOutX = port.fInX = port.fOutxCtsFlow = true;
        port.XonChar = port.XoffChar = char(reported);
        port.EofChar = 0x1A;
        const DCB handed = sys::LineState(port, {.baud = 19200, .parity = EVENPARITY});
        EXPECT_EQ(handed.XonChar, 0x11) << int(reported);
        EXPECT_EQ(handed.XoffChar, 0x13) << int(reported);
        EXPECT_EQ(handed.EofChar, 0x1A);
        EXPECT_EQ(handed.BaudRate, 19200u);
        EXPECT_EQ(handed.Parity, EVENPARITY);
        EXPECT_TRUE(handed.fParity);
        EXPECT_FALSE(handed.fOutX || handed.fInX || handed.fOutxCtsFlow);
    }
}

} // namespace
