#include "foundation/objects.h"

#include <cxxabi.h>

#include <memory>

#include "foundation/boxes.h"
#include "foundation/quit.h"

QString ClassName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return QString(name ? name.get() : type.name()).toUpper();
}

void ShowError(const QString& text) {
    BoxError(nullptr, text);
}

void ShowErrorQuit(const QString& text) {
    ShowError(text);
    VOQuit();
}
