#pragma once

#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace sys {

/// While it lives, later copies of the program on the user's desktop can find this one by its name. What a
/// crash leaves behind is not taken for a running copy. On Windows the name is the title of a window of
/// the program, which is how it is found, and found only once that window is shown.
class SingleInstance {
public:
    /// `on_call` runs from the event loop, once for each call.
    SingleInstance(const QString& name, std::function<void()> on_call);
    ~SingleInstance();

    /// Whether a copy of that name is running. It need not answer, so a busy one is found too. On Windows
    /// its window is brought to the front.
    static bool Call(const QString& name);

private:
    std::unique_ptr<QLocalServer> server_;
};

} // namespace sys
