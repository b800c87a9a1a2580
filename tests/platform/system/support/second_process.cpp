#include "tests/platform/system/support/second_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <QDir>
#include <csignal>

#include "platform/system/native.h"

namespace {

/// An inherited descriptor would keep the test's locks alive. Each is pointed at nothing rather than
/// closed, so that an inherited object can never reach a file that is opened later.
void DropInheritedFiles(int kept) {
    const QStringList open =
        QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    const int nothing = ::open("/dev/null", O_RDWR);
    for (const QString& name : open) {
        if (const int number = name.toInt(); number > STDERR_FILENO && number != kept)
            ::dup2(nothing, number);
    }
}

int FailedChecks() {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        failed += result.GetTestPartResult(i).failed();
    return failed;
}

} // namespace

void Channel::Send(const QByteArray& message) {
    const qint64 size = message.size();
    const QByteArray framed = QByteArray(reinterpret_cast<const char*>(&size), sizeof size) + message;
    EXPECT_EQ(::send(socket_, framed.data(), framed.size(), MSG_NOSIGNAL), framed.size());
}

QByteArray Channel::Receive() {
    const auto fill = [&](void* into, qint64 size) {
        return size == 0 ||
               sys::Uninterrupted([&] { return ::recv(socket_, into, size, MSG_WAITALL); }) == size;
    };
    qint64 size = 0;
    if (!fill(&size, sizeof size))
        return {};
    QByteArray message(size, '\0');
    return fill(message.data(), size) ? message : QByteArray();
}

SecondProcess::SecondProcess(const std::function<void(Channel&)>& body) {
    int ends[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    std::fflush(nullptr);
    id_ = ::fork();
    const bool is_child = id_ == 0;
    socket_ = ends[is_child];
    ::close(ends[!is_child]);
    if (is_child)
        RunChild(body);
    EXPECT_EQ(Receive(), "started");
}

SecondProcess::~SecondProcess() {
    EXPECT_TRUE(id_ <= 0 || Join()) << "The second process failed";
    ::close(socket_);
}

bool SecondProcess::Join() {
    ::shutdown(socket_, SHUT_WR);
    int status = -1;
    if (const int id = std::exchange(id_, 0); id > 0)
        sys::Uninterrupted([&] { return ::waitpid(id, &status, 0); });
    return status == 0;
}

void SecondProcess::Kill() {
    if (id_ > 0)
        ::kill(id_, SIGKILL);
    Join();
}

void SecondProcess::RunChild(const std::function<void(Channel&)>& body) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    DropInheritedFiles(socket_);
    Send("started");
    const int failed_before = FailedChecks();
    try {
        body(*this);
    } catch (...) {
        ADD_FAILURE() << "The second process threw an exception";
    }
    std::fflush(nullptr);
    ::_exit(FailedChecks() > failed_before); // runs no destructor: the Sandbox is the test's to remove
}
