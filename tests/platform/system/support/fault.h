#pragma once

/// Faults as a bad address does: with SIGSEGV on POSIX, an access violation on Windows.
void RaiseFault();
/// The system's name for that fault, as a crash report gives it.
extern const char kFaultName[];
/// Whether a process, by its exit status as a death test gets it, was ended by that fault with no handler.
bool EndedByFault(int exit_status);
