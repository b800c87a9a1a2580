#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

/// Why the platform could not do what was asked.
struct Failure {
    enum Kind {
        Missing, ///< no such file, table, field, tag or printer
        InUse,   ///< a share mode or a lock held elsewhere forbids it
        Damaged, ///< a file's content is not what its format allows
        Io,      ///< the operating system refused: a full disk, no permission
        Invalid, ///< the request itself is wrong: a value too wide, a write without the lock
    };

    Kind kind;
    QString text;       ///< in English, fit for an error box
    QString path = {};  ///< the file concerned, if any
    int osCode = 0;     ///< errno, when the operating system refused
    int systemCode = 0; ///< the system's own number for it, errno or a Windows error code, to show
    /// InUse because another program holds the file (a virus scanner, a backup program), not this program
    /// in any of its copies.
    bool byAnotherProgram = false;
};

/// A T, or the failure that prevented it. True when it holds the T.
template <class T>
class [[nodiscard]] Result {
public:
    template <std::convertible_to<T> U = T>
    Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return state_.index() == 0; }
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T operator*() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    T ValueOr(T fallback) const { return *this ? **this : std::move(fallback); }
    const Failure& Error() const { return std::get<1>(state_); }
    /// Whether it holds that very value.
    bool operator==(const T& value) const { return *this && **this == value; }

private:
    std::variant<T, Failure> state_;
};

/// Success (the default), or a failure. True on success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : failure_(std::move(failure)) {}

    explicit operator bool() const { return !failure_; }
    const Failure& Error() const { return failure_.value(); }

private:
    std::optional<Failure> failure_;
};

/// Leaves the enclosing function with the failure of a Status or a Result, if it holds one.
#define VU_TRY(...)                                      \
    do {                                                 \
        if (const auto& tried_ = (__VA_ARGS__); !tried_) \
            return tried_.Error();                       \
    } while (false)
