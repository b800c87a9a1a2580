#pragma once

#include <QString>
#include <vector>

namespace sys {

struct StackFrame {
    QString module;  ///< the source file's base name
    QString routine; ///< "Class::Method", without its parameters
    int line;        ///< 0 where only the routine is known
};

/// The program's own active routines, innermost first, inlined ones included where the system's debugging
/// help tells them. Level 0 is the routine that asks; the list starts at `level`. On Linux it is empty in
/// an executable stripped of its line tables. On Windows a stripped one names its routines, without their
/// lines, from the table that the build writes beside it (cmake/routine-table).
std::vector<StackFrame> StackTrace(int level, int most);

} // namespace sys
