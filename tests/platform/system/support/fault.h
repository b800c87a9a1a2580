#pragma once

/// Faults as a bad address would: with SIGSEGV on POSIX, an access violation on Windows.
void RaiseFault();
/// The system's name for that fault, as a crash report gives it.
extern const char kFaultName[];
