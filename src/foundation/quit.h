#pragma once

#include <QString>

/// The emergency exit: VONetCancelConnection, then the end of the process, without unwinding. Entered
/// again from within itself, it only ends the process.
[[noreturn]] void VOQuit();

/// Commits and closes every table, and releases the network drive unless another running copy uses it.
void VONetCancelConnection();

/// Notes the network drive (its mount point) to release at exit, and marks this copy as one of its
/// users. An empty name forgets both.
QString NetNeedCloseSet(const QString& drive);
