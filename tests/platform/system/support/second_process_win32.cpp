#include <winsock2.h>
// After winsock2.h, which must come first.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/system/file_system.h"
#include "platform/system/seam.h"
#include "tests/platform/system/support/forwarding_disk.h"
#include "tests/platform/system/support/second_process.h"

namespace {

/// Tells the test program that it is a copy: the test's port on the loopback, a space, then its Sandbox's
/// folder.
constexpr char kCopyOf[] = "VU_SECOND_PROCESS_OF";
/// The current test, a line's end, and its first Sandbox's folder: for the child of a death test.
constexpr char kTestsSandbox[] = "VU_TEST_SANDBOX";

/// Until the copy's function starts, the files of the test's folder are those of the copy's own.
class StandInDisk final : public ForwardingDisk {
public:
    StandInDisk(const QString& tests, const QString& own) : tests_(tests), own_(own) {}

    /// From now on the test's folder is itself.
    void Stop() { stopped_ = true; }
    QString Where(const QString& path) const override {
        const QString plain = QString(path).replace(u'\\', u'/');
        const bool inside = Inside(plain, tests_) && !Inside(plain, own_);
        return inside && !stopped_ ? own_ + plain.sliced(tests_.size()) : path;
    }
    // A file is known by the path it was opened by, as on the disk: a table finds its open index by it,
    // where opening it again is refused by its own share mode.
    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override {
        auto file = Inner().Open(Where(path), mode);
        VU_TRY(file);
        const QString& opened = (*file)->Path();
        if (Where(path) == path || !Inside(QString(opened).replace(u'\\', u'/'), own_))
            return file;
        return std::unique_ptr<sys::File>(
            std::make_unique<KnownAs>(std::move(*file), tests_ + opened.sliced(own_.size())));
    }

private:
    class KnownAs final : public ForwardingFile {
    public:
        KnownAs(std::unique_ptr<sys::File> inner, const QString& path)
            : ForwardingFile(std::move(inner)), path_(path) {}
        const QString& Path() const override { return path_; }

    private:
        QString path_;
    };

    static bool Inside(const QString& path, const QString& folder) {
        return path.startsWith(folder, Qt::CaseInsensitive) &&
               (path.size() == folder.size() || path[folder.size()] == u'/');
    }

    QString tests_, own_;
    bool stopped_ = false;
};

/// The full name of the current test, if one runs.
QString CurrentTest() {
    const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? QString("%1.%2").arg(test->test_suite_name(), test->name()) : QString();
}

/// The folder of the current test's first Sandbox; empty before it.
QString TestsSandbox() {
    const QStringList said = qEnvironmentVariable(kTestsSandbox).split(u'\n');
    return said.size() == 2 && said[0] == CurrentTest() ? said[1] : QString();
}

/// What this program is when the test program started it again on one test: a SecondProcess's copy, or
/// the child of a death test.
struct Copy {
    quint16 port = 0; ///< of the test's end of the line; none in a death test's child
    QString tests_sandbox;
    bool sandboxed = false;            ///< its first Sandbox is made
    std::unique_ptr<StandInDisk> disk; ///< from then until its function starts
    std::unique_ptr<Seam<sys::FileSystem>> seam;
    bool started = false;
};

std::unique_ptr<Copy> AskedCopy() {
    const QString copy_of = qEnvironmentVariable(kCopyOf);
    if (const qsizetype space = copy_of.indexOf(u' '); space > 0)
        return std::make_unique<Copy>(
            Copy{.port = quint16(copy_of.left(space).toUInt()), .tests_sandbox = copy_of.sliced(space + 1)});
    // A death test's child runs the test again up to the statement in the test's own Sandbox, as a forked
    // child would share it: there is no telling where its replay ends.
    if (const QString sandbox = TestsSandbox();
        !GTEST_FLAG_GET(internal_run_death_test).empty() && !sandbox.isEmpty())
        return std::make_unique<Copy>(Copy{.tests_sandbox = sandbox});
    return nullptr;
}

Copy* ThisCopy() {
    static const std::unique_ptr<Copy> copy = AskedCopy();
    return copy.get();
}

void StartSockets() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    EXPECT_TRUE(started);
}

/// A socket of the loopback that no copy inherits.
SOCKET OwnSocket() {
    StartSockets();
    const SOCKET made = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    SetHandleInformation(HANDLE(made), HANDLE_FLAG_INHERIT, 0);
    return made;
}

sockaddr_in Loopback(quint16 port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

QString ThisProgram() {
    wchar_t path[MAX_PATH * 2];
    const DWORD size = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    return QString::fromWCharArray(path, size);
}

/// Starts this program again on the current test alone, as a copy that connects to `port`. Its output
/// goes where the test's does.
PROCESS_INFORMATION StartCopy(quint16 port, const QString& sandbox) {
    const QString command = QString(R"("%1" --gtest_filter=%2)").arg(ThisProgram(), CurrentTest());
    std::wstring line = command.toStdWString();
    STARTUPINFOW start{.cb = sizeof start, .dwFlags = STARTF_USESTDHANDLES};
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE standard : {start.hStdInput, start.hStdOutput, start.hStdError})
        SetHandleInformation(standard, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    std::fflush(nullptr);
    qputenv(kCopyOf, QString("%1 %2").arg(port).arg(sandbox).toUtf8());
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
        << "Cannot start " << qPrintable(command);
    qunsetenv(kCopyOf);
    return process;
}

/// Waits for the copy to connect, unless it ends first.
SOCKET Accept(SOCKET listener, HANDLE copy) {
    while (WaitForSingleObject(copy, 0) == WAIT_TIMEOUT) {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(listener, &ready);
        timeval second{.tv_sec = 1, .tv_usec = 0};
        if (select(0, &ready, nullptr, nullptr, &second) == 1) {
            const SOCKET accepted = accept(listener, nullptr, nullptr);
            SetHandleInformation(HANDLE(accepted), HANDLE_FLAG_INHERIT, 0);
            return accepted;
        }
    }
    ADD_FAILURE() << "The second process ended before its function started";
    return INVALID_SOCKET;
}

/// Runs the function as the copy, with the test's folder its own, and ends the process with the result.
[[noreturn]] void RunAsCopy(Copy& copy, Channel& test, const std::function<void(Channel&)>& body) {
    copy.started = true;
    if (copy.disk)
        copy.disk->Stop();
    // The checks of its run up to here are its own, where a forked copy's are the test's.
    const bool failed = second_process::RunBody(test, body) || testing::Test::HasFailure();
    TerminateProcess(GetCurrentProcess(), failed); // runs no destructor, as the end of a forked copy
    std::abort();
}

} // namespace

struct SecondProcess::Copy {
    PROCESS_INFORMATION process{};
};

bool Channel::SendAll(const char* bytes, qint64 size) {
    return send(SOCKET(socket_), bytes, int(size), 0) == size;
}

bool Channel::ReceiveAll(char* into, qint64 size) {
    return recv(SOCKET(socket_), into, int(size), MSG_WAITALL) == size;
}

SecondProcess::SecondProcess(const std::function<void(Channel&)>& body) : copy_(std::make_unique<Copy>()) {
    if (::Copy* const copy = ThisCopy(); copy && copy->port && !copy->started) {
        const SOCKET line = OwnSocket();
        sockaddr_in address = Loopback(copy->port);
        EXPECT_EQ(connect(line, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socket_ = qintptr(line);
        RunAsCopy(*copy, *this, body);
    }
    static QString last_test;
    EXPECT_NE(std::exchange(last_test, CurrentTest()), CurrentTest())
        << "A test has one SecondProcess on Windows";

    const SOCKET listener = OwnSocket();
    sockaddr_in address = Loopback(0);
    int size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(listener, generic, size) == 0 && listen(listener, 1) == 0 &&
                getsockname(listener, generic, &size) == 0);
    const QString sandbox = TestsSandbox();
    copy_->process = StartCopy(ntohs(address.sin_port), sandbox.isEmpty() ? "-" : sandbox);
    socket_ = qintptr(Accept(listener, copy_->process.hProcess));
    closesocket(listener);
    EXPECT_EQ(Receive(), "started");
}

SecondProcess::~SecondProcess() {
    EXPECT_TRUE(!copy_->process.hProcess || Join()) << "The second process failed";
    closesocket(SOCKET(socket_));
}

bool SecondProcess::Join() {
    shutdown(SOCKET(socket_), SD_SEND);
    const HANDLE process = std::exchange(copy_->process.hProcess, nullptr);
    if (!process)
        return false;
    DWORD code = 1;
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    CloseHandle(copy_->process.hThread);
    return code == 0;
}

void SecondProcess::Kill() {
    if (copy_->process.hProcess)
        TerminateProcess(copy_->process.hProcess, 1);
    Join();
}

namespace second_process {

/// The copy's first Sandbox stands in for the test's.
::Copy* StandingIn() {
    ::Copy* const copy = ThisCopy();
    return copy && !copy->sandboxed && !copy->started ? copy : nullptr;
}

QString SandboxTemplate() {
    const ::Copy* const copy = StandingIn();
    return copy ? copy->tests_sandbox + "/copy-XXXXXX" : QString();
}

QString SandboxKnownAs(const QString& made) {
    ::Copy* const copy = StandingIn();
    if (!copy) {
        // A copy started later finds it in what it inherits.
        if (!ThisCopy() && TestsSandbox().isEmpty())
            qputenv(kTestsSandbox, (CurrentTest() + u'\n' + made).toUtf8());
        return made;
    }
    copy->sandboxed = true;
    if (copy->port) {
        copy->disk = std::make_unique<StandInDisk>(copy->tests_sandbox, made);
        copy->seam = std::make_unique<Seam<sys::FileSystem>>(*copy->disk);
    }
    return copy->tests_sandbox;
}

QString OnDiskNow(const QString& path) {
    const ::Copy* const copy = ThisCopy();
    return copy && copy->disk ? copy->disk->Where(path) : path;
}

} // namespace second_process
