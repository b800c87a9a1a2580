#pragma once

#include <utility>

/// The place where the program meets something a test must be able to replace: the disk, the clock,
/// the user, the end of the process. While a Seam<T> lives, T's users get its object.
template <class T>
class [[nodiscard]] Seam {
public:
    explicit Seam(T& replacement) : previous_(std::exchange(current_, &replacement)) {}
    ~Seam() { current_ = previous_; }
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    /// The innermost replacement, or else `usual`.
    static T& Or(T& usual) { return current_ ? *current_ : usual; }

private:
    static inline T* current_ = nullptr;
    T* previous_;
};
