#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/runtime/support/printers.h"

/// For a Status or a Result; says why it failed.
testing::AssertionResult Succeeded(const auto& outcome) {
    if (outcome)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(outcome.Error());
}

#define ASSERT_OK(...) ASSERT_TRUE(Succeeded(__VA_ARGS__))
#define EXPECT_OK(...) EXPECT_TRUE(Succeeded(__VA_ARGS__))

/// The kind of failure of a Status or a Result; nothing on success.
std::optional<Failure::Kind> FailureKind(const auto& outcome) {
    return outcome ? std::nullopt : std::optional(outcome.Error().kind);
}

/// Ends the test on a failure, also from inside a fixture's function.
inline void Must(const Status& status) {
    if (!status)
        throw std::runtime_error(testing::PrintToString(status.Error()));
}

template <class T>
T Must(Result<T> result) {
    if (!result)
        Must(Status(result.Error()));
    return *std::move(result);
}
