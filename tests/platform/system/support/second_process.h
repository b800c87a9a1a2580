#pragma once

#include <QByteArray>
#include <functional>

/// One end of the line between a test and its second process. Messages arrive whole and in order.
class Channel {
public:
    void Send(const QByteArray& message = "go");
    /// Waits for the next message. Empty when the other side has ended.
    QByteArray Receive();

protected:
    int socket_ = -1;
};

/// Runs a function in a forked copy of this process, beside the test. The copy has the test's
/// variables and Sandbox but none of its open files or locks: the function opens what it needs, and
/// shows no window. It may use EXPECT and ASSERT.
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
    [[noreturn]] void RunChild(const std::function<void(Channel&)>& body);

    int id_ = 0;
};
