#include <windows.h>
// After windows.h, which it needs.
#include <dbghelp.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <mutex>

#include "platform/system/native_win32.h"
#include "platform/system/stack_trace.h"

namespace sys {
namespace {

/// The most that the system walks.
constexpr int kDeepest = 62;

/// One of the program's own routines, as the table beside the executable lists it.
struct Routine {
    DWORD start; ///< from the image's base
    DWORD end;
    QString source;
    QString name;
};

HMODULE ModuleHolding(const void* code) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(code), &module);
    return module;
}

HMODULE Executable() {
    static const HMODULE executable = ModuleHolding(reinterpret_cast<const void*>(&StackTrace));
    return executable;
}

/// The table that the build writes beside the program ("<program>.routines"), by which a copy stripped of
/// its debugging information still names its routines: a line "START END SOURCE NAME" for each, the
/// addresses in hex from the image's base, in order. Empty where there is none.
const std::vector<Routine>& Routines() {
    static const std::vector<Routine> routines = [] {
        std::vector<Routine> read;
        QFile file(QString::fromStdWString(ModulePath(Executable())) + ".routines");
        if (!file.open(QIODevice::ReadOnly))
            return read;
        for (QByteArray line; !(line = file.readLine()).isEmpty();) {
            const QList<QByteArray> fields = line.trimmed().split(' ');
            bool start_read = false, end_read = false;
            Routine routine{fields.value(0).toUInt(&start_read, 16), fields.value(1).toUInt(&end_read, 16),
                            QString::fromUtf8(fields.value(2)), QString::fromUtf8(fields.mid(3).join(' '))};
            if (start_read && end_read && !routine.name.isEmpty() &&
                (read.empty() || read.back().end <= routine.start))
                read.push_back(std::move(routine));
        }
        return read;
    }();
    return routines;
}

std::optional<StackFrame> FromTable(DWORD64 code) {
    const DWORD offset = DWORD(code - reinterpret_cast<DWORD64>(Executable()));
    const std::vector<Routine>& routines = Routines();
    const auto after = std::upper_bound(routines.begin(), routines.end(), offset,
                                        [](DWORD at, const Routine& routine) { return at < routine.start; });
    if (after == routines.begin() || offset >= std::prev(after)->end)
        return std::nullopt;
    // The table knows the routine, not the line.
    return StackFrame{std::prev(after)->source, RoutineName(std::prev(after)->name.toUtf8().constData()), 0};
}

/// Reads the executable's own debugging information, where it has any.
HANDLE Symbols() {
    static const HANDLE process = [] {
        SymSetOptions(SymGetOptions() | SYMOPT_LOAD_LINES | SYMOPT_DEFERRED_LOADS);
        return SymInitializeW(GetCurrentProcess(), nullptr, true) ? GetCurrentProcess() : nullptr;
    }();
    return process;
}

/// The frame of our own code at a return address: not in a library, nor in one of its templates. Where
/// the system's debugging help knows no line there, the build's table names the routine.
std::optional<StackFrame> FrameAt(DWORD64 code) {
    if (ModuleHolding(reinterpret_cast<const void*>(code)) != Executable())
        return std::nullopt;

    // The call itself lies just before the address that it returns to.
    const DWORD64 call = code - 1;
    const HANDLE symbols = Symbols();
    IMAGEHLP_LINE64 line{.SizeOfStruct = sizeof(IMAGEHLP_LINE64)};
    DWORD line_offset = 0;
    if (!symbols || !SymGetLineFromAddr64(symbols, call, &line_offset, &line))
        return FromTable(call);
    if (!IsOurSource(line.FileName))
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

bool WithDebugHelp(const std::function<void()>& call) {
    static std::mutex one_at_a_time;
    thread_local bool inside = false;
    if (inside)
        return false;
    const std::scoped_lock lock(one_at_a_time);
    inside = true;
    call();
    inside = false;
    return true;
}

// The system's help names every source file in full. The headers of the libraries, whose templates are
// compiled in, lie in folders of that name.
bool IsOurSource(const char* file) {
    return file && !QString::fromLocal8Bit(file).replace(u'\\', u'/').contains("/include/");
}

std::vector<StackFrame> StackTrace(int level, int most) {
    std::vector<StackFrame> frames;
    if (most <= 0)
        return frames;
    std::array<void*, kDeepest> codes{};
    const USHORT count = CaptureStackBackTrace(0, kDeepest, codes.data(), nullptr);
    WithDebugHelp([&] {
        int to_skip = level + 1;
        for (USHORT at = 0; at < count && std::ssize(frames) < most; ++at) {
            if (auto frame = FrameAt(reinterpret_cast<DWORD64>(codes[at])); frame && to_skip-- <= 0)
                frames.push_back(std::move(*frame));
        }
    });
    return frames;
}

} // namespace sys
