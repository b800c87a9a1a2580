#include "platform/system/waiting.h"

#include <QCoreApplication>

#include <memory>
#include <thread>

namespace sys {
namespace {

/// What the caller and the call's thread share; the last of the two to leave frees it.
struct Meeting {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    Status outcome;
    std::atomic_bool given_up = false;
};

} // namespace

bool WaitDrawing(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                 std::chrono::steady_clock::time_point deadline, const std::function<bool()>& ready) {
    constexpr std::chrono::milliseconds kDrawingInterval{10};
    for (;;) {
        const auto until = std::min(deadline, std::chrono::steady_clock::now() + kDrawingInterval);
        if (changed.wait_until(lock, until, ready))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lock.lock();
    }
}

Status WhileDrawing(std::function<Status(const std::atomic_bool& given_up)> call,
                    std::chrono::milliseconds patience, const Failure& late) {
    const auto meeting = std::make_shared<Meeting>();
    std::thread([meeting, call = std::move(call)] {
        Status outcome = call(meeting->given_up);
        const std::lock_guard lock(meeting->mutex);
        meeting->outcome = std::move(outcome);
        meeting->done = true;
        meeting->ended.notify_one();
    }).detach();

    std::unique_lock lock(meeting->mutex);
    if (!WaitDrawing(lock, meeting->ended, std::chrono::steady_clock::now() + patience,
                     [&] { return meeting->done; })) {
        meeting->given_up = true;
        return late;
    }
    return meeting->outcome;
}

} // namespace sys
