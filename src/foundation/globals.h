#pragma once

#include <QStringList>
#include <functional>
#include <vector>

// The values that live for the whole run. Nothing here is saved, and every setter returns what it stored.

// Identity

/// The table structures this program works with.
inline constexpr int kDataVersion = 36;

/// Stores the program's name, release and start-built text.
void SetUpIdentity();
QString ApplicationNameGet();
QString ApplicationNameSet(const QString& name);
QString AppReleaseGet();
QString AppReleaseSet(const QString& release);
QString AppStartBuiltGet();
QString AppStartBuiltSet(const QString& text);
/// The title line: "VU-ROZID, Release : 36 Build 2025.04.22".
QString Ret_Build();

// What an error report tells

/// True from the first reported error on; windows then stop their own work.
bool GlobalErrorGet();
bool GlobalErrorSet(bool reporting);
/// The error log's file name, without the folder.
QString ErrorFileGet();
/// The path of the table opened last.
QString LastOpenDBGet();
QString LastOpenDBSet(const QString& path);
/// A note on the risky step in progress. It reaches the log and the clipboard: no secrets.
QString ErrorRemarkGet();
QString ErrorRemarkSet(const QString& remark);
/// The note that `remark` writes when a report asks for it, for a step taken so often that writing the
/// note each time would cost more than the step. It stores no text, and so returns none.
void ErrorRemarkSetLater(QString (*remark)());
/// The index file being built, which an error must not leave behind half done.
QString IndexCreatedGet();
QString IndexCreatedSet(const QString& path);
/// The index files built since the program started: damage found in one of them lies in its table.
QStringList IndexesBuiltGet();
void IndexBuiltAdd(const QString& path);
/// The base names of the data tables' index files.
QStringList IndexFilesGet();
QStringList IndexFilesSet(const QStringList& base_names);
/// The file names of the data tables found at start.
QStringList ListDBFilesGet();
QStringList ListDBFilesSet(const QStringList& file_names);

// The user

/// The users table's alias, "M_SECURI" from the start.
QString AliasSecuriGet();
QString AliasSecuriSet(const QString& alias);
/// The logged-in user's ID; 0 while there is none.
int UserActiveGet();
int UserActiveSet(int id);
/// The logged-in user's rights string; empty while there is none.
QString ActiveRightsGet();
QString ActiveRightsSet(const QString& rights);
/// As typed at the login, filled up with "#".
QString PasswordGet();
QString PasswordSet(const QString& password);

// Lists

bool IsLVColumnConfiguration();
bool IsLVColumnConfigurationSet(bool allowed);
bool IsLVExport2DBF();
bool IsLVExport2DBFSet(bool allowed);
/// The record numbers of the rows chosen in the last pick window.
std::vector<int> LVMultiSelectGet();
std::vector<int> LVMultiSelectSet(const std::vector<int>& records);
int LVSingleSelectGet();
int LVSingleSelectSet(int record);

// The info line, for passing notes such as retries. It shows nothing while it has no holder.

void MainInfoHolderSet(std::function<void(const QString&)> holder);
void MainInfoShow(const QString& text);
void MainInfoClear();

/// Everything above as it is before start-up.
void ResetGlobals();
