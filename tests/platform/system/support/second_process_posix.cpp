#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <csignal>

#include "platform/system/native.h"
#include "tests/platform/system/support/second_process.h"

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

[[noreturn]] void RunChild(Channel& test, int socket, const std::function<void(Channel&)>& body) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    DropInheritedFiles(socket);
    const bool failed = second_process::RunBody(test, body);
    ::_exit(failed); // runs no destructor: the Sandbox is the test's to remove
}

} // namespace

struct SecondProcess::Copy {
    int id;
};

bool Channel::SendAll(const char* bytes, qint64 size) {
    return ::send(int(socket_), bytes, size, MSG_NOSIGNAL) == size;
}

bool Channel::ReceiveAll(char* into, qint64 size) {
    return sys::Uninterrupted([&] { return ::recv(int(socket_), into, size, MSG_WAITALL); }) == size;
}

SecondProcess::SecondProcess(const std::function<void(Channel&)>& body) {
    int ends[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    std::fflush(nullptr);
    copy_ = std::make_unique<Copy>(::fork());
    const bool is_child = copy_->id == 0;
    socket_ = ends[is_child];
    ::close(ends[!is_child]);
    if (is_child)
        RunChild(*this, int(socket_), body);
    EXPECT_EQ(Receive(), "started");
}

SecondProcess::~SecondProcess() {
    EXPECT_TRUE(copy_->id <= 0 || Join()) << "The second process failed";
    ::close(int(socket_));
}

bool SecondProcess::Join() {
    ::shutdown(int(socket_), SHUT_WR);
    int status = -1;
    if (const int id = std::exchange(copy_->id, 0); id > 0)
        sys::Uninterrupted([&] { return ::waitpid(id, &status, 0); });
    return status == 0;
}

void SecondProcess::Kill() {
    if (copy_->id > 0)
        ::kill(copy_->id, SIGKILL);
    Join();
}

namespace second_process {

QString SandboxTemplate() {
    return {};
}

QString SandboxKnownAs(const QString& made) {
    return made;
}

QString OnDiskNow(const QString& path) {
    return path;
}

} // namespace second_process
