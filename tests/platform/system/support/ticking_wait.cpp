#include "tests/platform/system/support/ticking_wait.h"

#include <QElapsedTimer>
#include <QTimer>

TickingWait WaitWhileTicking(const std::function<Status()>& call) {
    constexpr int kInterval = 100;
    int ticks = 0;
    QTimer clock;
    clock.callOnTimeout([&] { ++ticks; });
    clock.start(kInterval);
    QElapsedTimer took;
    took.start();
    Status outcome = call();
    const qint64 milliseconds = took.elapsed();
    return {std::move(outcome), milliseconds, ticks > milliseconds / kInterval / 2};
}
