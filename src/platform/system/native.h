#pragma once

#include <unistd.h>
#include <cerrno>

#include "platform/runtime/result.h"

// What this folder's sources share in talking to the operating system.
namespace sys {

/// "Cannot <verb> <path>: <the system's reason>", of the kind that fits the errno `code`.
Failure OsFailure(const char* verb, const QString& path, int code);

/// Repeats a system call that a signal interrupted.
auto Uninterrupted(auto call) {
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

/// Owns an open file descriptor.
class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    ~Descriptor() {
        if (number_ >= 0)
            ::close(number_);
    }

    int Get() const { return number_; }

private:
    int number_;
};

} // namespace sys
