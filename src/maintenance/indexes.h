#pragma once

#include "data/index_definitions.h"

class QObject;
class QWidget;
class WinProcess;

// Rebuilding the index files of the data folder. Every table is closed first and stays closed: the caller
// opens the users table and the shared tables again.

/// Offers every index file or, without `all`, the missing ones. With `all` and without `no_erase` they are
/// erased beforehand; false where one is held and the user would not wait, with no window shown, the files
/// not erased as they were and the start building the missing ones. `automatic` starts and closes the window
/// without the user.
bool Indexes_Create(QWidget* owner, bool all, bool no_erase, bool automatic);
/// Indexes_Create of every index file without erasing beforehand, for the menu, once no other copy of the
/// program, on this computer or another, has a table or an index file of the books open: the rebuild erases
/// those, opens them alone or renames them. False, after a box that says so and with nothing erased, when one
/// has. Every table is closed either way.
bool Indexes_CreateAlone(QWidget* owner);
/// The same without erasing. `process` is a progress box on screen, which is then ended, or null.
bool Indexes_CreateEx(QWidget* owner, WinProcess* process, bool all, bool automatic);

/// Whether a rebuild is running on another computer, or was cut short.
bool IsProsesIndexes();

/// The index file of a table of the data folder.
IndexFile DataIndexFile(const QString& alias);
/// Erases it, if there is one. Where another program or copy holds it, asks whether to try again, `step`
/// naming what asks and `if_not` saying what No leaves; false on No, with the file as it was.
bool EraseIndexFile(QObject* owner, const QString& alias, const QString& step, const QString& if_not);
