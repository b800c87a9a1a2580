#include <windows.h>
// After windows.h, which it needs.
#include <dbghelp.h>

#include <QFileInfo>
#include <array>

#include "platform/system/native.h"
#include "platform/system/stack_trace.h"

namespace sys {
namespace {

/// The most that the system walks.
constexpr int kDeepest = 62;

HMODULE ModuleHolding(const void* code) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(code), &module);
    return module;
}

/// Reads the executable's own debugging information, where it has any.
HANDLE Symbols() {
    static const HANDLE process = [] {
        SymSetOptions(SymGetOptions() | SYMOPT_LOAD_LINES | SYMOPT_DEFERRED_LOADS);
        return SymInitializeW(GetCurrentProcess(), nullptr, true) ? GetCurrentProcess() : nullptr;
    }();
    return process;
}

/// The frame of our own code at a return address: not in a library, nor in one of its templates.
std::optional<StackFrame> FrameAt(HANDLE symbols, DWORD64 code) {
    static const HMODULE executable = ModuleHolding(reinterpret_cast<const void*>(&StackTrace));
    if (ModuleHolding(reinterpret_cast<const void*>(code)) != executable)
        return std::nullopt;

    // The call itself lies just before the address that it returns to.
    const DWORD64 call = code - 1;
    IMAGEHLP_LINE64 line{.SizeOfStruct = sizeof(IMAGEHLP_LINE64)};
    DWORD line_offset = 0;
    if (!SymGetLineFromAddr64(symbols, call, &line_offset, &line) || !IsOurSource(line.FileName))
        return std::nullopt;
    std::array<char, sizeof(SYMBOL_INFO) + MAX_SYM_NAME> space{};
    auto& symbol = *reinterpret_cast<SYMBOL_INFO*>(space.data());
    symbol.SizeOfStruct = sizeof(SYMBOL_INFO);
    symbol.MaxNameLen = MAX_SYM_NAME;
    if (!SymFromAddr(symbols, call, nullptr, &symbol))
        return std::nullopt;
    return StackFrame{QFileInfo(QString::fromLocal8Bit(line.FileName)).baseName(), RoutineName(symbol.Name),
                      int(line.LineNumber)};
}

} // namespace

// The system's help names every source file in full. The headers of the libraries, whose templates are
// compiled in, lie in folders of that name.
bool IsOurSource(const char* file) {
    return file && !QString::fromLocal8Bit(file).replace(u'\\', u'/').contains("/include/");
}

std::vector<StackFrame> StackTrace(int level, int most) {
    std::vector<StackFrame> frames;
    const HANDLE symbols = Symbols();
    if (!symbols || most <= 0)
        return frames;
    std::array<void*, kDeepest> codes{};
    const USHORT count = CaptureStackBackTrace(0, kDeepest, codes.data(), nullptr);
    int to_skip = level + 1;
    for (USHORT at = 0; at < count && std::ssize(frames) < most; ++at) {
        if (auto frame = FrameAt(symbols, reinterpret_cast<DWORD64>(codes[at])); frame && to_skip-- <= 0)
            frames.push_back(std::move(*frame));
    }
    return frames;
}

} // namespace sys
