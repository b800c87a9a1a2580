#pragma once

#include <cstddef>
#include <functional>

/// Runs `work` on a thread of its own whose stack can grow to `bytes` and no further, and waits for it.
void RunOnSmallStack(std::size_t bytes, const std::function<void()>& work);
