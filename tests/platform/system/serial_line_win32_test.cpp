#include "platform/system/serial_line.h"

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
/// file "opened" is there, the script prints the line's settings as the machine's own stty sees them.
constexpr char kDevice[] = R"(import os, subprocess, sys, time
drive, opened = sys.argv[1:]
master, slave = os.openpty()
name = os.ttyname(slave)
subprocess.run(["stty", "-F", name, "ixon", "ixoff", "crtscts"], check=True)
port = os.path.join(os.path.dirname(os.path.normpath(drive)), "com9")
os.symlink(name, port + ".new")
os.rename(port + ".new", port)
deadline = time.time() + 30
while not os.path.exists(opened) and time.time() < deadline:
    time.sleep(0.01)
print(subprocess.run(["stty", "-F", name, "-a"], capture_output=True, text=True).stdout)
os.remove(port)
)";

// XON and XOFF would be taken out of the data, and a device that never raises CTS would stop every write.
TEST(SerialLine, TakesAwayTheFlowControlThatThePortHadBefore) {
    Sandbox sandbox;
    const QString script = sandbox.Write("device.py", kDevice);
    const QString opened = sandbox.Path("opened");
    ProgramResult settings;
    const std::unique_ptr<QThread> device(QThread::create([&] {
        settings = RunProgram("python3", {script, QDir::toNativeSeparators(QDir::rootPath()), opened});
    }));
    device->start();

    sys::SerialLine line({});
    QDeadlineTimer deadline(30'000);
    while (!line.Open("COM9", {}, 4096) && !deadline.hasExpired())
        QThread::msleep(10);
    sandbox.Write("opened", "");
    device->wait();
    ASSERT_TRUE(line.IsOpen());
    ASSERT_EQ(settings.exitCode, 0) << settings.errors.toStdString();
    for (const char* none : {" -ixon", " -ixoff", " -crtscts"})
        EXPECT_THAT(settings.output.toStdString(), testing::HasSubstr(none));
}

} // namespace
