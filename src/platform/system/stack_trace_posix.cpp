#include "platform/system/stack_trace.h"

#include <backtrace.h>
#include <dlfcn.h>

#include <QFileInfo>

#include "platform/system/native.h"

namespace sys {
namespace {

struct Walk {
    int toSkip;
    size_t most;
    std::vector<StackFrame> frames;
};

const void* BinaryHolding(const void* code) {
    Dl_info info{};
    dladdr(code, &info);
    return info.dli_fbase;
}

// The build names the program's own sources relative to the checkout, and only them.
bool IsOurSource(const char* file) {
    return file && *file != '/';
}

/// Neither in a shared library nor one of their templates.
bool IsOurs(uintptr_t code, const char* file) {
    static const void* const executable = BinaryHolding(reinterpret_cast<const void*>(&StackTrace));
    return IsOurSource(file) && BinaryHolding(reinterpret_cast<const void*>(code)) == executable;
}

/// Nonzero ends the walk.
int OnFrame(void* data, uintptr_t code, const char* file, int line, const char* symbol) {
    Walk& walk = *static_cast<Walk*>(data);
    if (IsOurs(code, file) && symbol && walk.toSkip-- <= 0)
        walk.frames.push_back({QFileInfo(QString::fromUtf8(file)).baseName(), RoutineName(symbol), line});
    return walk.frames.size() >= walk.most;
}

void IgnoreError(void*, const char*, int) {}

} // namespace

std::vector<StackFrame> StackTrace(int level, int most) {
    static backtrace_state* const state = backtrace_create_state(nullptr, false, IgnoreError, nullptr);
    Walk walk{.toSkip = level + 1, .most = static_cast<size_t>(most)};
    if (state && most > 0)
        backtrace_full(state, 0, OnFrame, IgnoreError, &walk);
    return std::move(walk.frames);
}

} // namespace sys
