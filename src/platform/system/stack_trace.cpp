#include "platform/system/stack_trace.h"

#include <cxxabi.h>

#include <memory>

#include "platform/system/native.h"

namespace sys {

QString RoutineName(const char* symbol) {
    const std::unique_ptr<char, void (*)(void*)> demangled(
        std::string_view(symbol).starts_with("_Z") ? abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr)
                                                   : nullptr,
        std::free);
    QString name = QString::fromUtf8(demangled ? demangled.get() : symbol);
    if (name == "operator()")
        return "lambda";
    return name.remove("(anonymous namespace)::").section(u'(', 0, 0);
}

} // namespace sys
