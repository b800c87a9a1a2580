#include "tests/data/support/watched_disk.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "data/books_hold.h"

struct WatchedDisk::State {
    std::mutex mutex;
    Watch watch;
    std::atomic<qint64> pace = 0, frozen_bytes = 0;
    std::atomic<const void*> frozen_by = nullptr;
    std::chrono::microseconds owed{0};

    void Show(const Event& event) {
        Watch copy;
        {
            const std::lock_guard lock(mutex);
            copy = watch;
        }
        if (copy)
            copy(event);
    }
    /// Sleeps off what the calls owe once it comes to a millisecond, as a system's sleep is no finer.
    void Wait(qint64 bytes) {
        const qint64 rate = pace;
        if (rate <= 0 || bytes <= 0)
            return;
        const std::lock_guard lock(mutex);
        owed += std::chrono::microseconds(bytes * 1'000'000 / rate);
        if (owed < std::chrono::milliseconds(1))
            return;
        const auto began = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(owed);
        owed -=
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
    }
};

class WatchedDisk::WatchedFile final : public ForwardingFile {
public:
    WatchedFile(std::weak_ptr<State> state, std::unique_ptr<sys::File> file)
        : ForwardingFile(std::move(file)), state_(std::move(state)) {}
    ~WatchedFile() override {
        const QString path = Path();
        Close();
        if (const auto state = state_.lock()) {
            Thaw(*state);
            state->Show({Call::Closed, path});
        }
    }

    Result<qint64> Read(qint64 offset, std::span<char> into) const override {
        auto count = Inner().Read(offset, into);
        if (const auto state = state_.lock(); state && count) {
            state->Wait(*count);
            if (state->frozen_by != nullptr)
                state->frozen_bytes += *count;
            state->Show({Call::Read, Path(), offset, *count});
        }
        return count;
    }
    Status Write(qint64 offset, QByteArrayView bytes) override {
        Status written = Inner().Write(offset, bytes);
        if (const auto state = state_.lock()) {
            state->Wait(bytes.size());
            state->Show({Call::Write, Path(), offset, bytes.size()});
        }
        return written;
    }
    Status Lock(qint64 offset, qint64 length, sys::LockKind kind, sys::Wait wait) override {
        const auto state = state_.lock();
        if (state)
            state->Show({Call::Lock, Path(), offset, length, kind});
        Status locked = Inner().Lock(offset, length, kind, wait);
        if (state && locked && offset == kBooksHoldByte && kind == sys::LockKind::Exclusive)
            state->frozen_by = static_cast<const void*>(this);
        return locked;
    }
    Status Unlock(qint64 offset, qint64 length) override {
        if (const auto state = state_.lock()) {
            state->Show({Call::Unlock, Path(), offset, length});
            if (offset == kBooksHoldByte)
                Thaw(*state);
        }
        return Inner().Unlock(offset, length);
    }

private:
    std::weak_ptr<State> state_;
    void Thaw(State& state) const {
        const void* self = this;
        state.frozen_by.compare_exchange_strong(self, nullptr);
    }
};

WatchedDisk::WatchedDisk(Watch watch) : state_(std::make_shared<State>()) {
    state_->watch = std::move(watch);
}

void WatchedDisk::SetWatch(Watch watch) {
    const std::lock_guard lock(state_->mutex);
    state_->watch = std::move(watch);
}

void WatchedDisk::Pace(qint64 bytes_per_second) {
    state_->pace = bytes_per_second;
}

qint64 WatchedDisk::BytesReadFrozen() const {
    return state_->frozen_bytes;
}

bool WatchedDisk::IsFrozen() const {
    return state_->frozen_by != nullptr;
}

Result<std::unique_ptr<sys::File>> WatchedDisk::Open(const QString& path, sys::OpenMode mode) {
    auto file = Inner().Open(path, mode);
    if (!file)
        return file;
    return std::unique_ptr<sys::File>(new WatchedFile(state_, std::move(*file)));
}
