#include "platform/system/waiting.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScopeGuard>

#include <memory>
#include <thread>

namespace sys {

bool Watch::GivenUp() const {
    const std::lock_guard lock(mutex_);
    return given_up_;
}

bool Watch::Step() {
    const std::lock_guard lock(mutex_);
    ++steps_;
    changed_.notify_all();
    return !given_up_;
}

Status WhileDrawing(std::function<Status(Watch&)> call, std::chrono::milliseconds patience,
                    const Failure& late) {
    constexpr std::chrono::milliseconds kDrawingInterval{10};
    // The last of the caller and the thread to leave frees it.
    const auto watch = std::make_shared<Watch>();
    std::thread([watch, call = std::move(call)] {
        Status outcome = call(*watch);
        const std::lock_guard lock(watch->mutex_);
        watch->outcome_ = std::move(outcome);
        watch->done_ = true;
        watch->changed_.notify_all();
    }).detach();

    // Some platforms hand on the input held meanwhile only when the event loop next wakes, which new input
    // alone would bring.
    const auto release_input = qScopeGuard([] {
        if (QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    });
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(watch->mutex_);
    int seen = -1;
    Clock::time_point deadline;
    while (!watch->done_) {
        if (watch->steps_ != seen) {
            seen = watch->steps_;
            deadline = Clock::now() + patience;
        }
        if (Clock::now() >= deadline) {
            watch->given_up_ = true;
            return late;
        }
        const auto moved = [&] { return watch->done_ || watch->steps_ != seen; };
        if (watch->changed_.wait_until(lock, std::min(deadline, Clock::now() + kDrawingInterval), moved))
            continue;
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lock.lock();
    }
    return watch->outcome_;
}

} // namespace sys
