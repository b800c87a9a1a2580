#pragma once

#include "maintenance/restore.h"

// A restore's long steps without their progress windows, and what a start does after one.

bool Pack(const QString& archive, const QStringList& files, const QString& folder);
bool Unpack(const QString& archive, const QStringList& members, const QString& folder);
void BuildMissingIndexes();
inline const RestoreWorkers kQuietWorkers{Pack, Unpack, BuildMissingIndexes};

/// Closes the tables, puts the safety backup back if a restore stopped at risk, builds the missing indexes
/// and opens the tables as the start does.
void RestartAfterRestore();
