#include "foundation/user_interface.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "platform/system/clock.h"
#include "platform/system/seam.h"

Reply UserInterface::Show(const Box& box) {
    qWarning("%s: %s", qUtf8Printable(box.caption), qUtf8Printable(box.text));
    return box.buttons == BoxButtons::Ok ? Reply::Ok : Reply::No;
}

std::unique_ptr<ProgressNote> UserInterface::ShowProgress(QObject*) {
    return std::make_unique<ProgressNote>();
}

void UserInterface::Wait(std::chrono::milliseconds duration) {
    // Short enough for keys and painting to feel instant, long enough to leave the processor idle.
    constexpr std::chrono::milliseconds kNap{5};
    sys::Clock& clock = sys::TheClock();
    const auto end = clock.Ticks() + duration;
    while (clock.Ticks() < end) {
        PumpEvents();
        clock.Sleep(kNap);
    }
}

UserInterface& TheUser() {
    static UserInterface without_screen;
    return Seam<UserInterface>::Or(without_screen);
}

namespace {

int pumps_running = 0;

/// Runs `pump`, counted among the pumps that run.
void Pumping(const std::function<void()>& pump) {
    ++pumps_running;
    const auto done = qScopeGuard([] { --pumps_running; });
    pump();
}

} // namespace

void PumpEvents() {
    Pumping([] { QCoreApplication::processEvents(); });
}

void Delay(int milliseconds) {
    if (milliseconds > 0)
        Pumping([=] { TheUser().Wait(std::chrono::milliseconds(milliseconds)); });
}

int PumpsRunning() {
    return pumps_running;
}
