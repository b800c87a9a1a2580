#include "platform/system/waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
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

Status WhileDrawing(std::function<Status(const std::atomic_bool& given_up)> call,
                    std::chrono::milliseconds patience, const Failure& late) {
    constexpr std::chrono::milliseconds kDrawingInterval{10};
    const auto meeting = std::make_shared<Meeting>();
    std::thread([meeting, call = std::move(call)] {
        Status outcome = call(meeting->given_up);
        const std::lock_guard lock(meeting->mutex);
        meeting->outcome = std::move(outcome);
        meeting->done = true;
        meeting->ended.notify_one();
    }).detach();

    const QDeadlineTimer deadline(patience);
    std::unique_lock lock(meeting->mutex);
    while (!meeting->ended.wait_for(lock, kDrawingInterval, [&] { return meeting->done; })) {
        if (deadline.hasExpired()) {
            meeting->given_up = true;
            return late;
        }
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lock.lock();
    }
    return meeting->outcome;
}

} // namespace sys
