#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

/// One end of the line between a test and its second process. Messages arrive whole and in order.
class Channel {
public:
    explicit Channel(qintptr socket = -1) : socket_(socket) {}

    void Send(const QByteArray& message = "go");
    /// Waits for the next message. Empty when the other side has ended.
    QByteArray Receive();

protected:
    qintptr socket_;

private:
    // All of the bytes, or false.
    bool SendAll(const char* bytes, qint64 size);
    bool ReceiveAll(char* into, qint64 size);
};

/// Runs a function in a copy of this process, beside the test. The copy has the test's variables and
/// Sandbox but none of its open files or locks: the function opens what it needs, and shows no window.
/// It may use EXPECT and ASSERT.
///
/// Windows cannot fork: there the copy is the test program started again, which runs its test up to
/// the SecondProcess and then the function. Until then its Sandbox works in a folder of its own under
/// the test's name for it, so that nothing is done twice in the test's folder; its settings stay its
/// own. A check that fails on its way to the function fails the test too. A test has one SecondProcess
/// there. The child of a death test, which Windows also starts afresh, shares the test's Sandbox as a
/// forked one would.
///
///     SecondProcess other([&](Channel& test) { ...lock...; test.Send(); test.Receive(); });
///     other.Receive();  // it holds the lock now
///     other.Kill();
class SecondProcess : public Channel {
public:
    explicit SecondProcess(const std::function<void(Channel& test)>& body);
    explicit SecondProcess(const std::function<void()>& body) : SecondProcess([&](Channel&) { body(); }) {}
    SecondProcess(const SecondProcess&) = delete;
    /// Fails the test unless Join, if it is still due, succeeds.
    ~SecondProcess();

    /// Ends the function's waits in Receive, then waits for its end. True when it returned with no
    /// failed check. What it sent can still be received.
    bool Join();
    /// Ends it as a crash would, and waits until it is gone.
    void Kill();

private:
    struct Copy; ///< what runs the function
    std::unique_ptr<Copy> copy_;
};

namespace second_process {
// What a Sandbox asks of the copy. They change nothing but in a copy on Windows.
/// The template of a new Sandbox's temporary folder; empty for the system's usual one.
QString SandboxTemplate();
/// The name by which the test knows a new Sandbox's temporary folder.
QString SandboxKnownAs(const QString& made);
/// Where the file of the test's `path` really is now, for what goes past the file seam.
QString OnDiskNow(const QString& path);

/// Each system's copy: tells the test it has started, and runs the function. True when a check failed.
bool RunBody(Channel& test, const std::function<void(Channel&)>& body);
} // namespace second_process
