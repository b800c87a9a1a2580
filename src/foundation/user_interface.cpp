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

void PumpEvents() {
    QCoreApplication::processEvents();
}

namespace {
int delays_running = 0;
}

void Delay(int milliseconds) {
    if (milliseconds <= 0)
        return;
    ++delays_running;
    const auto done = qScopeGuard([] { --delays_running; });
    TheUser().Wait(std::chrono::milliseconds(milliseconds));
}

int DelaysRunning() {
    return delays_running;
}
