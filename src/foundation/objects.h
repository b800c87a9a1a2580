#pragma once

#include <QString>
#include <typeinfo>

// Small services for objects of any kind.

/// In capitals.
QString ClassName(const std::type_info& type);

/// The name that the object keeps, or else that of its class.
template <class T>
QString NameSym(const T& object) {
    if constexpr (requires { object.NameSym(); })
        return object.NameSym();
    else if constexpr (requires { object.NameSym; })
        return object.NameSym;
    else
        return ClassName(typeid(object));
}

/// An error box without an owner.
void ShowError(const QString& text);
[[noreturn]] void ShowErrorQuit(const QString& text);

inline QString ReplicateTab(int count) {
    return QString(count, u'\t');
}
