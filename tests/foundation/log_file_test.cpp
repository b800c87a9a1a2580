#include "foundation/log_file.h"

#include "foundation/error_handler.h"
#include "foundation/objects.h"
#include "foundation/registry.h"
#include "platform/system/facilities.h"
#include "platform/system/file_system.h"
#include "platform/system/host.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

TEST(LogFile, AddsToItsFileOrSetsTheOldOneAside) {
    const Sandbox sandbox;
    EXPECT_TRUE(LogFile("trace.txt").DebugMsg("one"));
    EXPECT_TRUE(LogFile("trace").DebugMsg("two"));
    EXPECT_TRUE(LogFile("trace", false, false).DebugMsg("three"));
    EXPECT_EQ(sandbox.Read("trace.bak"), "one\r\ntwo\r\n");
    EXPECT_EQ(sandbox.Read("trace.log"), "three\r\n");
    EXPECT_EQ(LogFile().FName, sandbox.Path("test_foundation.log"));

    MachineRegistry().WriteString(R"(SYSTEM\CurrentControlSet\Services\W3SVC\Parameters)", "LogFileDirectory",
                                  sandbox.Path("web"));
    const LogFile unwritable("/elsewhere/site.exe", true);
    EXPECT_EQ(unwritable.LogPath(), sandbox.Path("web"));
    EXPECT_FALSE(unwritable.Log2File);
    QTest::ignoreMessage(QtDebugMsg, "four");
    EXPECT_TRUE(unwritable.DebugMsg("four"));
}

// The web server's key is only read: a missing one is not made, and its folder is the system's.
TEST(LogFile, TheWebServersFolderComesFromItsKeyOrTheSystem) {
    const Sandbox sandbox;
    const QString key = R"(SYSTEM\CurrentControlSet\Services\W3SVC\Parameters)";
    const LogFile in_system_folder(QString("vu-rozid-test-%1").arg(QCoreApplication::applicationPid()), true);
    std::ignore = sys::Disk().Remove(in_system_folder.FName); // the system's folder may be writable here
    EXPECT_EQ(in_system_folder.LogPath(), sys::SystemLogFolder());
    MachineRegistry().GetString(key, "LogFileDirectory");
    EXPECT_EQ(MachineRegistry().LastError(), kRegNotFound) << "the key was made";

    const QByteArray system_root = qgetenv("SystemRoot");
    qunsetenv("SystemRoot");
    MachineRegistry().WriteString(key, "LogFileDirectory", R"(%SystemRoot%\System32\LogFiles)");
    EXPECT_EQ(LogFile("site", true).LogPath(), R"(c:\\winnt\System32\LogFiles)");
    if (!system_root.isNull())
        qputenv("SystemRoot", system_root);
}

TEST(LogFile, DumpsAnErrorByItsKind) {
    const Sandbox sandbox;
    LogFile("trace")
        .DumpError({.subSystem = "DBF", .osCode = 28}, "Save\r\nMain")
        .DumpError({.subCode = 5333, .osCode = 255});
    const QString text = sandbox.Read("trace.log");
    for (const char* lines : {"SubSystem       :DBF\r\n",
                              "Stack           :'Save'\r\n                :'Main'\r\nOsCode          :28\r\n",
                              "GenCode         :Program fault\r\nExceptionCode   :000000FF\r\n"})
        EXPECT_EQ(text.count(lines), 1) << lines;
}

TEST(WinDLLVersion, HasNumbersOnlyWhereTheSystemTellsThem) {
    WinDLLVersion version("zip");
    EXPECT_FALSE(version.IsWinNT() || version.MajorVersion != 0);

    struct Telling : sys::Facilities {
        Result<sys::LibraryVersion> VersionOf(const QString&) override {
            return sys::LibraryVersion{5, 8, 100, 2};
        }
    } telling;
    const Seam<sys::Facilities> seam(telling);
    version.DLL("zip");
    EXPECT_EQ(std::tuple(version.MajorVersion, version.MinorVersion, version.Build),
              std::tuple(5u, 8u, 100u));
    EXPECT_TRUE(version.IsWinNT());
}

TEST(NameSym, IsTheObjectsOwnOrItsClasses) {
    struct Column {
        QString NameSym = "KODE";
    };
    EXPECT_EQ(NameSym(Column()), "KODE");
    EXPECT_EQ(NameSym(WinDLLVersion("zip")), "WINDLLVERSION");
}

} // namespace
