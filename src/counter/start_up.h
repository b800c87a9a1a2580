#pragma once

class QWidget;
class WinProcess;

// What happens between the main window's appearing and the first transaction.

/// Checks the computer, makes what a first start lacks, recovers from an exclusive operation that was cut
/// short, checks the data, opens the tables, puts back the changes of sales that were stopped, and then
/// clears old data. False, after a box, when the start must end.
bool SystemInitialize(WinProcess& process);

/// Puts back the changes of sales that were stopped, and clears old data when it is due and none is left.
/// A change whose sale another computer holds is left to it without a word.
void PutBackThenClear(QWidget* owner);

/// Warns when the program's disk is nearly full.
void SystemCheckSpace(QWidget* owner);
/// Sets every folder to its usual one, and makes the working folders.
void SystemInitSettingPost(QWidget* owner);
/// Creates the data folder with its tables. One that exists is left as it is, whatever it lacks.
void SystemCreateNewDB(QWidget* owner);
/// Notes the data files for the daily backup.
void SystemInitializeFiles(WinProcess& process);
/// Restores the safety copy if an exclusive operation has left its marker behind. False when that fails.
bool CheckSystemStatus(QWidget* owner);
/// Erases every index file of the data folder. False where one is held and the user would not wait, which
/// ends the start.
bool CheckSystemDeleteIndexes(QWidget* owner);

/// Whether the data folder is still the one that the start chose. If not, a box says so.
bool CheckStartUpDataFolder(QWidget* owner);

/// Whether somebody logged in. With `read_only` the name cannot be changed.
bool OpenLogin(QWidget* owner, bool read_only);
