#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace sys {

/// One copy of the program on the user's desktop. A copy holds the program's name while it runs; a later
/// one finds it by that name and has it come to the front. The name is let go when the process ends, by a
/// crash too, so nothing that a crash leaves behind is taken for a running copy.
class SingleInstance {
public:
    /// Holds the name while it lives, unless another copy does, and runs `on_call` from the event loop, once
    /// for each later copy's call.
    SingleInstance(const QString& name, std::function<void()> on_call);
    ~SingleInstance();

    /// Whether another copy holds the name; it is asked to come to the front, and need not answer, so a busy
    /// one is found too. When none holds it, this process does from then on, and a SingleInstance of the
    /// name keeps it: of two copies that start at once, one alone is told that none runs.
    static bool Call(const QString& name);

private:
    // Each system's part.
    /// Takes the name, unless another process holds it. True when this one does.
    static bool Hold(const QString& name);
    static void LetGo(const QString& name);
    /// Where the copy that holds the name listens, which only its user's copies on its desktop reach.
    static QString ServerName(const QString& name);
    /// Lets the copy at the other end of the line take the front, which the system may keep for the
    /// program that the user has just started.
    static void LetComeToFront(QLocalSocket& line);

    QString name_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace sys
