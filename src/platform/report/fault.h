#pragma once

#include "platform/runtime/result.h"

namespace report {

/// Something wrong at a line of a layout. Thrown inside the engine only: its entry points catch it
/// and return a Failure.
struct Fault {
    int line; ///< 0 for a text that the program put into the layout
    QString text;
    Failure::Kind kind = Failure::Invalid;
    QString damaged = {}; ///< a damaged data file, such as an index: then the layout is not at fault

    /// "<path>, line 12: <text>", about the damaged file, or else the layout at `path`.
    Failure In(const QString& path) const;
};

/// The line of the layout that the failure names; 0 when it names none, or is about a damaged data file.
int LineOf(const Failure& failure);

} // namespace report
