#pragma once

#include <QByteArray>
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

/// Runs a function in a forked copy of this process, beside the test. The copy has the test's
/// variables and Sandbox but none of its open files or locks: the function opens what it needs, and
/// shows no window. It may use EXPECT and ASSERT.
///
/// Windows cannot fork: there the copy is a thread, whose files are as much its own as another
/// process's would be, but which shares the process's global variables with the test.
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
