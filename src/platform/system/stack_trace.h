#pragma once

#include <QString>
#include <vector>

namespace sys {

struct StackFrame {
    QString module;  ///< the source file's base name
    QString routine; ///< "Class::Method", without its parameters
    int line;
};

/// The program's own active routines, innermost first, inlined ones included. Level 0 is the routine that
/// asks; the list starts at `level`. Empty in an executable stripped of its line tables.
std::vector<StackFrame> StackTrace(int level, int most);

} // namespace sys
