#pragma once

#include <QtEndian>
#include <string_view>

#include "platform/system/file_system.h"

/// What the three file formats have in common.
namespace table {

inline Failure Damaged(const QString& path, const QString& reason) {
    return {Failure::Damaged, "The file is damaged: " + reason, path};
}

/// Fills all of `into`; a file that ends before that is damaged.
inline Status ReadExactly(const sys::File& file, qint64 offset, std::span<char> into) {
    const auto count = file.Read(offset, into);
    VU_TRY(count);
    if (*count != std::ssize(into))
        return Damaged(file.Path(), "it ends too early");
    return {};
}

/// While one lives, a latch that another File holds is refused at once instead of waited for: for a caller
/// that bounds its whole wait by the clock.
class [[nodiscard]] LatchesAtOnce {
public:
    LatchesAtOnce() { ++active; }
    ~LatchesAtOnce() { --active; }
    LatchesAtOnce(const LatchesAtOnce&) = delete;
    LatchesAtOnce& operator=(const LatchesAtOnce&) = delete;

    static inline int active = 0;
};

/// Holds the lock on one byte of a file, for which Take waits. The file must outlive it.
class [[nodiscard]] Latch {
public:
    Latch() = default;
    Latch(const Latch&) = delete;
    Latch& operator=(const Latch&) = delete;
    ~Latch() {
        if (file_)
            std::ignore = file_->Unlock(offset_, 1);
    }

    Status Take(sys::File& file, qint64 offset, sys::LockKind kind) {
        VU_TRY(file.Lock(offset, 1, kind, LatchesAtOnce::active > 0 ? sys::Wait::No : sys::Wait::Yes));
        file_ = &file;
        offset_ = offset;
        return {};
    }

private:
    sys::File* file_ = nullptr;
    qint64 offset_ = 0;
};

/// Locks lie from here on, far beyond any data.
constexpr qint64 kLockBase = qint64{1} << 48;

} // namespace table
