#pragma once

#include <QString>

class QWidget;

// The start-up's check that the data folder belongs to this build.

/// Takes back an upgrade that was cut short, refuses newer data and upgrades older, makes today the
/// transaction date, loads the settings, builds the index files that are missing (with `rebuild`, all),
/// and opens the users table and the shared tables. False, after a box, when the start must end.
///
/// The settings table may be missing until this has run, so nothing before it may insist on that table.
bool SystemValidateDB(QWidget* owner, bool rebuild);

/// Brings every table of the folder but the counters to its definition. A failure ends the program.
bool SystemInitDB(QWidget* owner, bool data_file, bool check_alias, const QString& folder);
/// Whether the users table opens. Every version has one.
bool SystemCheckVersi(int stored_version, const QString& folder);
/// Builds the missing index files. After an upgrade, a file with the wrong tags counts as missing; false
/// where one is held and the user would not wait, which ends the start.
bool CheckSystemEx(QWidget* owner, bool upgraded);
